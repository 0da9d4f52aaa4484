/*
 * Encodes and decodes a world's small data file, and finds substitutes when the size or the seed
 * cannot be read: a size from the names of the region files, a seed from a hash of the text. The
 * functions keep no state.
 */
#include "world/WorldFiles.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/text/Utf8.h"
#include "state/Global.h"
#include "world/Index.h"
#include "world/RegionFile.h"

namespace Cubrix {

std::string WorldFiles::EncodeWorldData(int32_t terrainType, int32_t worldSize) {
    const std::u16string units{static_cast<char16_t>(static_cast<uint16_t>(terrainType)),
                               static_cast<char16_t>(static_cast<uint16_t>(worldSize))};
    return Utf8::FromUtf16(units);
}

std::optional<WorldFiles::WorldData> WorldFiles::DecodeWorldData(std::string_view bytes) {
    const std::u16string units = Utf8::ToUtf16(bytes);
    // Units after the second are ignored.
    if (units.size() < 2) return std::nullopt;
    WorldData data{units[0], units[1]};
    // A surrogate unit cannot have been written by the game (UTF-8 cannot carry it alone).
    const bool surrogateSize = data.worldSize >= 0xD800 && data.worldSize <= 0xDFFF;
    if ((data.terrainType != 0 && data.terrainType != 1) || data.worldSize <= 0 || surrogateSize) return std::nullopt;
    return data;
}

int32_t WorldFiles::SizeFromRegions(const std::string& worldPath, int32_t chunkSide, int32_t smallestSize,
                                    int32_t largestSize, int32_t fallback) {
    constexpr std::string_view Suffix = ",.region";
    // The distance from the world's centre to the nearest edge of the farthest saved region.
    int64_t farthest = -1;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(worldPath, error), end; !error && entry != end; entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (!name.ends_with(Suffix)) continue;
        const auto region = Index::FromString(std::string_view(name).substr(0, name.size() - Suffix.size()));
        if (!region) continue;
        for (int32_t coordinate : {region->x, region->z}) {
            const int64_t c = coordinate;
            // Regions 2 and -3 lie equally far out, their near edges at 2 x RegionSide chunks;
            // regions 0 and -1 both touch the centre and give 0.
            const int64_t nearestChunk = c >= 0 ? c * RegionFile::RegionSide : -(c + 1) * RegionFile::RegionSide;
            farthest = std::max(farthest, nearestChunk * chunkSide);
        }
    }
    if (farthest < 0) return fallback;
    // A start of 0 would never grow by doubling. A size reaches a quarter of itself from the
    // centre: from a smallest size of 256 and a farthest edge of 300, 1024 (reach 256) falls short
    // and 2048 is chosen, if the largest allows it.
    int64_t size = std::max(smallestSize, 1);
    while (size < largestSize && size / 4 < farthest) size *= 2;
    return static_cast<int32_t>(std::min<int64_t>(size, largestSize));
}

std::optional<int32_t> WorldFiles::ParseSeed(std::string_view text) {
    int seed = 0;
    if (!Global::TryConvert(text, seed) || seed == 0) return std::nullopt;
    return seed;
}

int32_t WorldFiles::DerivedSeed(std::string_view text) {
    uint32_t hash = 2166136261u;  // FNV-1a
    for (unsigned char byte : text) hash = (hash ^ byte) * 16777619u;
    // "a" hashes to 0xE40C292C and becomes seed 61767. Adding 1 keeps the result off 0, which
    // ParseSeed refuses.
    return static_cast<int32_t>(1 + hash % 65534);
}

}  // namespace Cubrix
