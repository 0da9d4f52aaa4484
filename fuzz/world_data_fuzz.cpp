// "WorldData.pix" is read from the world folder: any bytes give a terrain type and size or none,
// and what reads must write back to the same values.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "world/WorldFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using Cubrix::WorldFiles;
    const auto world = WorldFiles::DecodeWorldData(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!world) return 0;
    const auto again = WorldFiles::DecodeWorldData(WorldFiles::EncodeWorldData(world->terrainType, world->worldSize));
    if (!again || again->terrainType != world->terrainType || again->worldSize != world->worldSize) std::abort();
    return 0;
}
