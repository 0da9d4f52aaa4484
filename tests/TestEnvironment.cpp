// Every test program runs without a display or a sound card: SDL's offscreen video driver (Mesa
// llvmpipe) and OpenAL's null output, unless the caller chose others.
#include <cstdlib>

// Allocations that Mesa's software driver keeps for the life of the process.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri\nleak:libgallium\nleak:libLLVM\nleak:libEGL_mesa\nleak:libglapi\n";
}

namespace {
const bool g_environmentSet = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    return true;
}();
}  // namespace
