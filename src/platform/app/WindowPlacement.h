#pragma once
// The window opens where the player left it: its place, size and fullscreen state are kept in the
// plain preferences when the program ends and read before the next window opens.

#include "platform/app/Window.h"

namespace Cubrix {

class WindowPlacement {
public:
    static constexpr const char* XKey = "WindowX";
    static constexpr const char* YKey = "WindowY";
    static constexpr const char* WidthKey = "WindowWidth";
    static constexpr const char* HeightKey = "WindowHeight";
    static constexpr const char* FullscreenKey = "Fullscreen";  // the settings panel's switch reads it too
    // Smaller windows cannot show the HUD.
    static constexpr int MinWidth = 640;
    static constexpr int MinHeight = 360;

    // The stored placement over `options`; the defaults stay where nothing sound is stored.
    static void Restore(WindowOptions& options);
    static void Remember(const Window& window);
};

}  // namespace Cubrix
