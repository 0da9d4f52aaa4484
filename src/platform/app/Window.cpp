/*
 * Wraps an SDL window and its OpenGL ES context. Open builds them in steps and undoes the earlier
 * steps when a later one fails, so a Window that exists started out with both; the destructor
 * takes them down in reverse. Sizes come in two units: bounds are in window coordinates, while
 * Screen gets the drawable's pixels. The last bounds outside fullscreen are kept beside the
 * handles, because SDL reports the fullscreen size once the switch is made.
 */
#include "platform/app/Window.h"

#include <SDL.h>

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture.h"

namespace Cubrix {

struct Window::Handles {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    WindowBounds windowed;  // kept while fullscreen, for the next run's window
};

namespace {
// A window without its icon still plays, so a missing picture is only logged (by LoadPNG).
// A stored position from a display that is gone would open the window out of sight.
bool OnSomeDisplay(glm::ivec2 point) {
    // Tests a single point, the window's top left corner. With one 1920x1080 display at the
    // origin, a stored x of 2500 from a second monitor lies in no bounds, and Open centres the
    // window instead.
    for (int display = 0; display < SDL_GetNumVideoDisplays(); ++display) {
        SDL_Rect bounds;
        const SDL_Point p{point.x, point.y};
        if (SDL_GetDisplayBounds(display, &bounds) == 0 && SDL_PointInRect(&p, &bounds)) return true;
    }
    return false;
}

WindowBounds BoundsOf(SDL_Window* window) {
    WindowBounds bounds;
    SDL_GetWindowPosition(window, &bounds.x, &bounds.y);
    SDL_GetWindowSize(window, &bounds.width, &bounds.height);
    return bounds;
}

void SetIcon(SDL_Window* window, const std::string& path) {
    if (path.empty()) return;
    const std::shared_ptr<Texture> icon = Texture::LoadPNG(path);
    if (!icon) return;
    // Textures keep their rows bottom to top; SDL wants them top to bottom.
    std::vector<uint8_t> rows(icon->rgba.size());
    // Four bytes per pixel, RGBA. In a 64-row icon, row 0 of the copy comes from row 63 of the
    // texture and row 63 from row 0.
    const size_t stride = static_cast<size_t>(icon->width) * 4;
    for (int y = 0; y < icon->height; ++y)
        std::copy_n(icon->rgba.begin() + static_cast<std::ptrdiff_t>(stride * static_cast<size_t>(icon->height - 1 - y)), stride,
                    rows.begin() + static_cast<std::ptrdiff_t>(stride * static_cast<size_t>(y)));
    // The surface borrows the pixels instead of copying them, so the vector must outlive it.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(rows.data(), icon->width, icon->height, 32,
                                                              static_cast<int>(stride), SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}
}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options) {
    // SDL counts these starts, so each failure return below and the destructor must match this one
    // with a quit.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("Cannot start the video system: ") + SDL_GetError());
        return nullptr;
    }
    // The phone's API: OpenGL ES 3.0, with a depth buffer for the scene.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | (options.resizable ? SDL_WINDOW_RESIZABLE : 0);
    const bool placed = options.position && OnSomeDisplay(*options.position);
    const int x = placed ? options.position->x : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    const int y = placed ? options.position->y : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    auto handles = std::make_unique<Handles>();
    handles->window = SDL_CreateWindow(options.title.c_str(), x, y, options.width, options.height, flags);
    if (!handles->window) {
        Log::Error(std::string("Cannot open a window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    handles->context = SDL_GL_CreateContext(handles->window);
    if (!handles->context) {
        Log::Error(std::string("Cannot create an OpenGL ES 3.0 context: ") + SDL_GetError());
        SDL_DestroyWindow(handles->window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_GL_MakeCurrent(handles->window, handles->context);
    SetIcon(handles->window, options.iconPath);
    // Taken before any switch to fullscreen, so windowedBounds has a real answer even when the
    // program starts fullscreen.
    handles->windowed = BoundsOf(handles->window);
    auto window = std::unique_ptr<Window>(new Window(std::move(handles)));
    if (options.fullscreen) window->SetFullscreen(true);
    window->UpdateScreenSize();
    return window;
}

Window::Window(std::unique_ptr<Handles> handles) : m_handles(std::move(handles)) {}

// The context goes before the window it was made for, and the video system goes last.
Window::~Window() {
    SDL_GL_DeleteContext(m_handles->context);
    SDL_DestroyWindow(m_handles->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool Window::fullscreen() const {
    // The desktop flag includes the plain fullscreen bit plus one of its own, so the whole mask is
    // compared; a nonzero test would also accept a fullscreen that changes the display mode.
    return (SDL_GetWindowFlags(m_handles->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void Window::SetFullscreen(bool on) {
    if (on == fullscreen()) return;
    // Must be read before the switch, while SDL still reports the desktop window's own place and
    // size.
    if (on) m_handles->windowed = BoundsOf(m_handles->window);
    if (SDL_SetWindowFullscreen(m_handles->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::Warning(std::string("Cannot change to or from fullscreen: ") + SDL_GetError());
    UpdateScreenSize();
}

WindowBounds Window::windowedBounds() const { return fullscreen() ? m_handles->windowed : BoundsOf(m_handles->window); }

void Window::SwapBuffers() { SDL_GL_SwapWindow(m_handles->window); }

bool Window::SetSwapInterval(int interval) { return SDL_GL_SetSwapInterval(interval) == 0; }

int Window::displayRefreshRate() const {
    SDL_DisplayMode mode;
    int display = SDL_GetWindowDisplayIndex(m_handles->window);
    // FramePacing::ShortestFrame takes 0 as unknown and counts with 60 Hz.
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return mode.refresh_rate;
}

// Everything the old context held is lost, so whoever owns GL objects must rebuild them on the
// reset event. The event is queued only after the new context is current; on failure none is
// posted and the context stays null.
bool Window::RecreateContext() {
    SDL_GL_DeleteContext(m_handles->context);
    m_handles->context = SDL_GL_CreateContext(m_handles->window);
    if (!m_handles->context) {
        Log::Error(std::string("Cannot create an OpenGL ES 3.0 context: ") + SDL_GetError());
        return false;
    }
    SDL_GL_MakeCurrent(m_handles->window, m_handles->context);
    SDL_Event reset{};
    reset.type = SDL_RENDER_DEVICE_RESET;
    SDL_PushEvent(&reset);
    return true;
}

void Window::UpdateScreenSize() {
    int width = 0, height = 0;
    // With high DPI allowed, the drawable can be larger than the window: at a scale of 2, a
    // 1280x720 window has 2560x1440 pixels.
    SDL_GL_GetDrawableSize(m_handles->window, &width, &height);
    Screen::SetSize(width, height);
}

}  // namespace Cubrix
