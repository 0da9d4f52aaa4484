#pragma once
// The banner texts of the open world, per chunk and voxel. Entries are never removed: a destroyed
// banner leaves its text behind. Stored as JSON in "BannerInfo.pix".

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "world/Index.h"

namespace Cubrix {

class VoxelInfo;

struct BannerData {
    glm::vec3 voxelIndex{0.0f};  // voxel index inside the chunk, as floats
    std::string text;

    Index GetVoxelIndex() const;
};

struct ChunkData {
    glm::vec3 chunkIndex{0.0f};  // chunk index, as floats
    std::vector<BannerData> listBannerData;

    Index GetChunkIndex() const;
};

class BannerInfo : public Component {
public:
    std::vector<ChunkData> ChunkOfBanners;

    // Sets the text of the banner at that voxel, adding the chunk and banner entries it needs.
    void AddBannerToInfo(const VoxelInfo& voxelInfo, std::string text);
    // The first matching banner's text, or empty.
    std::string GetBannerText(const Index& chunkIndex, const Index& voxelIndex) const;

    // {"ChunkOfBanners":[{"chunkIndex":{"x":..},"listBannerData":[{"voxelIndex":{..},"text":".."}]}]}
    static std::string ToJson(const std::vector<ChunkData>& table);
    // None when the text is not JSON of that shape or an index is not a finite number of sane size;
    // missing members keep their defaults.
    static std::optional<std::vector<ChunkData>> FromJson(std::string_view text);
    // The entries that read; `damaged` tells whether anything was dropped (or the text is no table).
    static std::vector<ChunkData> FromJsonKeepingGood(std::string_view text, bool& damaged);
};

}  // namespace Cubrix
