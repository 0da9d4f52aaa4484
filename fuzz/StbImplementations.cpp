// The picture decoder built from stb's header with the fuzzer's instrumentation. The program's own
// symbols take precedence over the same ones in the shared libstb.
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
