// Every test program runs without a display or a sound card: SDL's offscreen video driver (Mesa
// llvmpipe) and OpenAL's null output, unless the caller chose others; every headless runner starts
// from a reset game.
#include <cstdlib>

#include "content/GameState.h"
#include "platform/app/HeadlessRunner.h"

// Allocations that Mesa's software driver keeps for the life of the process. The quick unwinder
// stops at the sanitizer's own libc wrappers when Mesa calls them, so those stacks end in libubsan.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri\nleak:libgallium\nleak:libLLVM\nleak:libEGL_mesa\nleak:libglapi\nleak:libubsan\n";
}

// OpenAL Soft hands changes to its mixer thread and Mesa's llvmpipe runs its own threads in ways
// ThreadSanitizer cannot see; every call of ours into them is made on the main thread.
extern "C" const char* __tsan_default_suppressions() {
    return "race:libopenal.so\nrace:swrast_dri.so\nrace:libgallium\nrace:libLLVM\n";
}

namespace {
const bool g_environmentSet = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    Cubrix::HeadlessRunner::SetGameStateReset(Cubrix::GameState::Reset);
    return true;
}();
}  // namespace
