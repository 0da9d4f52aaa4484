#pragma once
// The game in a window: the runtime, the window and what plays in it (input, UI, renderer, sound,
// services), built and torn down in that order. The desktop runs its frames in a loop of its own;
// the browser calls RunFrame from its animation frames.

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "platform/app/CommandLine.h"
#include "platform/core/Runtime.h"

namespace Cubrix {

class LogFile;
class Window;

class WindowedGame {
public:
    // Opens the window; opened() tells whether it did.
    WindowedGame(const CommandLine& options, std::unique_ptr<LogFile> log);
    ~WindowedGame();
    WindowedGame(const WindowedGame&) = delete;
    WindowedGame& operator=(const WindowedGame&) = delete;

    bool opened() const { return m_window != nullptr; }
    Runtime& runtime() { return m_runtime; }

    // Builds what plays in the window and lets `setup` register and load scenes.
    void Start(const std::function<void(Runtime&)>& setup);
    // One frame; false once the game asked to quit or the frame limit is reached.
    bool RunFrame();
    // Sleeps out the rest of the frame as the target frame rate and display sync ask.
    void WaitForNextFrame() const;
    // The last screenshot, the window's placement and the quit, then everything is torn down.
    void Finish();

    // The --screenshot picture of the last frame, with or without a window.
    static void WriteScreenshot(const std::string& path);

private:
    struct Play;
    using Clock = std::chrono::steady_clock;

    CommandLine m_options;
    std::unique_ptr<LogFile> m_log;
    Runtime m_runtime;
    std::unique_ptr<Window> m_window;
    std::unique_ptr<Play> m_play;
    Clock::time_point m_frameStart;
    Clock::time_point m_lastFrame;
    int m_frame = 0;
};

}  // namespace Cubrix
