#pragma once
// The small per-world files besides the region files: "seed" (decimal text) and "WorldData.pix"
// (terrain type and world size, one 16-bit unit each, UTF-8 encoded).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Cubrix {

class WorldFiles {
public:
    static constexpr const char* SeedFile = "seed";
    static constexpr const char* WorldDataFile = "WorldData.pix";
    static constexpr const char* BannerInfoFile = "BannerInfo.pix";

    struct WorldData {
        int32_t terrainType = 0;
        int32_t worldSize = 0;
    };

    // Each value cut to 16 bits.
    static std::string EncodeWorldData(int32_t terrainType, int32_t worldSize);
    // None unless the text holds two units, a terrain type of 0 or 1 and a size above 0 that is
    // not a surrogate unit.
    static std::optional<WorldData> DecodeWorldData(std::string_view bytes);

    // The size of a world whose "WorldData.pix" is lost, told from its region files: the smallest of
    // smallestSize x 1, 2, 4 ... up to largestSize whose square reaches every saved region, the largest
    // when none does, `fallback` when the folder holds no region file.
    static int32_t SizeFromRegions(const std::string& worldPath, int32_t chunkSide, int32_t smallestSize,
                                   int32_t largestSize, int32_t fallback);

    // A decimal int32 (white space around it and a sign accepted); none for anything else or 0.
    static std::optional<int32_t> ParseSeed(std::string_view text);
    // A seed in 1 ... 65534 that depends only on the text, for a seed file that holds no usable number.
    static int32_t DerivedSeed(std::string_view text);
};

}  // namespace Cubrix
