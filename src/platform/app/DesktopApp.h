#pragma once
// The desktop program: a window with GL ES 3.0 (or none when headless), the event pump and the
// frame loop. The loop measures real frame time, meets Application's target frame rate and display
// sync, and runs the runtime's frames until quit or the frame limit.

#include <functional>
#include <memory>

#include "platform/app/CommandLine.h"

namespace Cubrix {

class Runtime;

class DesktopApp {
public:
    explicit DesktopApp(CommandLine options);
    ~DesktopApp();
    DesktopApp(const DesktopApp&) = delete;
    DesktopApp& operator=(const DesktopApp&) = delete;

    // The flags the program started with (the world to open, the data folder).
    static const CommandLine& options();

    // Opens the window (unless headless), lets `setup` register and load scenes, and runs the loop.
    // Returns the process exit code.
    int Run(const std::function<void(Runtime&)>& setup);

private:
    struct State;
    std::unique_ptr<State> m_state;
};

}  // namespace Cubrix
