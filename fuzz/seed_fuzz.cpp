// The "seed" file is read from the world folder: any text gives a usable seed, parsed or derived.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "world/WorldFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using Cubrix::WorldFiles;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto seed = WorldFiles::ParseSeed(text)) {
        if (*seed == 0 || WorldFiles::ParseSeed(std::to_string(*seed)) != seed) std::abort();
        return 0;
    }
    const int32_t derived = WorldFiles::DerivedSeed(text);
    if (derived < 1 || derived > 65534) std::abort();
    return 0;
}
