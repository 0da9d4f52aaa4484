#pragma once
// Process-wide application settings and requests: target frame rate, display sync, quit.

namespace Cubrix {

class Application {
public:
    // Frames per second the loop aims at; -1 means as fast as the display allows.
    static int targetFrameRate() { return s_targetFrameRate; }
    static void SetTargetFrameRate(int fps) { s_targetFrameRate = fps; }
    // 0: no display sync, 1: every refresh, 2: every second refresh.
    static int vSyncCount() { return s_vSyncCount; }
    static void SetVSyncCount(int count) { s_vSyncCount = count; }

    // Whether the game wants the window fullscreen; the desktop program follows it every frame.
    static bool fullscreen() { return s_fullscreen; }
    static void SetFullscreen(bool on) { s_fullscreen = on; }

    static void Quit() { s_quitRequested = true; }
    static bool quitRequested() { return s_quitRequested; }
    static void ClearQuitRequest() { s_quitRequested = false; }

    // The build's project version, as in "1.0".
    static const char* version();

private:
    static inline int s_targetFrameRate = -1;
    static inline int s_vSyncCount = 1;
    static inline bool s_quitRequested = false;
    static inline bool s_fullscreen = false;
};

}  // namespace Cubrix
