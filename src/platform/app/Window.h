#pragma once
// The program's window with an OpenGL ES 3.0 context. Under SDL's "offscreen" video driver it has
// no display but renders for real, so tests can look at pixels.

#include <memory>
#include <optional>
#include <string>

#include <glm/vec2.hpp>

namespace Cubrix {

// A window's place and size on the desktop, in window coordinates.
struct WindowBounds {
    int x = 0;
    int y = 0;
    int width = 1280;
    int height = 720;
    bool operator==(const WindowBounds&) const = default;
};

struct WindowOptions {
    std::string title = "Quarrydale";
    int width = 1280;
    int height = 720;
    bool resizable = true;
    std::string iconPath;                // a PNG shown in the title bar and the task switcher, when set
    std::optional<glm::ivec2> position;  // centred when unset or off every display
    bool fullscreen = false;             // the desktop's own resolution, no mode change
};

class Window {
public:
    // Null (and a logged error) when no window or GL ES 3.0 context can be made.
    static std::unique_ptr<Window> Open(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void SwapBuffers();
    // 0 none, 1 every refresh, 2 every second refresh; false if the display can't do it.
    bool SetSwapInterval(int interval);
    // Refresh rate of the window's display in Hz, 0 if unknown.
    int displayRefreshRate() const;
    bool fullscreen() const;
    void SetFullscreen(bool on);
    // Where the window sits when it is not fullscreen (as it was before going fullscreen).
    WindowBounds windowedBounds() const;
    // Refreshes Screen's size from the drawable.
    void UpdateScreenSize();
    // Throws the GL context away and makes a new one current, as a phone does to an app that returns
    // from the background, and posts the same device-reset event that the phone's SDL posts then.
    bool RecreateContext();

private:
    struct Handles;
    explicit Window(std::unique_ptr<Handles> handles);
    std::unique_ptr<Handles> m_handles;
};

}  // namespace Cubrix
