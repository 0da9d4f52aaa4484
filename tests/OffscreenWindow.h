#pragma once
// One offscreen GL ES window for the whole test program. Closing a window unloads Mesa's software
// driver, whose start-up allocations would then look like leaks that no suppression can name.

#include "platform/app/Window.h"

namespace Cubrix::Testing {

inline Window* OffscreenWindow(int width, int height) {
    static Window* window = Window::Open(WindowOptions{"test", width, height, false}).release();
    return window;
}

}  // namespace Cubrix::Testing
