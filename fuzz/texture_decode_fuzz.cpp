// Downloaded pictures (promotion banners) are decoded from untrusted bytes.
#include <cstddef>
#include <cstdint>

#include "platform/render/Texture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto picture = Cubrix::Texture::Decode(data, size);
    if (picture && picture->rgba.size() != static_cast<size_t>(picture->width) * static_cast<size_t>(picture->height) * 4)
        __builtin_trap();
    return 0;
}
