#pragma once
// The browser build's frame loop. The browser owns the loop: the game runs one frame at each of
// its animation frames, lives on the heap until it quits, and pauses while the page is hidden.

#include <memory>

#include "platform/app/WindowedGame.h"

namespace Cubrix::BrowserLoop {

// Hands the started game to the browser; does not come back (the call stack is let go).
[[noreturn]] void Run(std::unique_ptr<WindowedGame> game);

}  // namespace Cubrix::BrowserLoop
