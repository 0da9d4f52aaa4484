// The picture and Ogg decoders built from stb's headers with the fuzzer's instrumentation. The
// program's own symbols take precedence over the same ones in the shared libstb.
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <stb_vorbis.h>
