/*
 * Keeps banner texts in a list of chunk entries, each with its own list of banners, and converts
 * that list to and from JSON. Adding and looking up both scan the lists from the front and compare
 * positions as integer indices, although they are stored as floats. The JSON functions are static
 * and work on a table passed in or returned, so ChunkOfBanners changes only when a caller assigns
 * the result. FromJson is the strict form of FromJsonKeepingGood.
 */
#include "world/BannerInfo.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "world/Chunk.h"
#include "world/Engine.h"
#include "world/VoxelInfo.h"

namespace Cubrix {

namespace {

using OrderedJson = nlohmann::ordered_json;

// Indices far beyond any world would not survive the conversion back to integers.
constexpr double LargestIndex = 1e9;

OrderedJson VectorToJson(const glm::vec3& vector) { return {{"x", vector.x}, {"y", vector.y}, {"z", vector.z}}; }

// A missing axis keeps the value already in the vector. On failure the vector may be partly
// written, so callers must discard the record it belongs to.
bool VectorFromJson(const OrderedJson& json, glm::vec3& vector) {
    if (!json.is_object()) return false;
    const char* names[] = {"x", "y", "z"};
    for (int axis = 0; axis < 3; ++axis) {
        const auto member = json.find(names[axis]);
        if (member == json.end()) continue;
        if (!member->is_number()) return false;
        const double value = member->get<double>();
        // The test runs on the double, before the value is narrowed to float.
        if (!std::isfinite(value) || std::fabs(value) > LargestIndex) return false;
        vector[axis] = static_cast<float>(value);
    }
    return true;
}

// Missing members are not an error: {"text":"Hi"} reads as a banner at voxel 0, 0, 0.
bool BannerFromJson(const OrderedJson& json, BannerData& banner) {
    if (!json.is_object()) return false;
    if (auto index = json.find("voxelIndex"); index != json.end() && !VectorFromJson(*index, banner.voxelIndex)) return false;
    if (auto text = json.find("text"); text != json.end()) {
        if (!text->is_string()) return false;
        banner.text = text->get<std::string>();
    }
    return true;
}

// Banners that do not read are dropped (and `damaged` set); a chunk entry that does not read is dropped whole.
bool ChunkFromJson(const OrderedJson& json, ChunkData& chunk, bool& damaged) {
    if (!json.is_object()) return false;
    if (auto index = json.find("chunkIndex"); index != json.end() && !VectorFromJson(*index, chunk.chunkIndex)) return false;
    if (auto list = json.find("listBannerData"); list != json.end()) {
        if (!list->is_array()) return false;
        for (const auto& entry : *list) {
            // A new banner for each entry keeps a half-read one from leaking values into the next.
            BannerData banner;
            if (BannerFromJson(entry, banner)) chunk.listBannerData.push_back(std::move(banner));
            else damaged = true;
        }
    }
    return true;
}

}  // namespace

Index BannerData::GetVoxelIndex() const { return Engine::VectorToIndex(voxelIndex); }
Index ChunkData::GetChunkIndex() const { return Engine::VectorToIndex(chunkIndex); }

// Ends in one of three ways: the text of an existing banner is replaced, a banner is added to the
// existing chunk entry, or a new chunk entry is made with this banner in it. Without a chunk
// nothing is stored.
void BannerInfo::AddBannerToInfo(const VoxelInfo& voxelInfo, std::string text) {
    if (!voxelInfo.chunk) return;
    const Index chunkIndex = voxelInfo.chunk->ChunkIndex;
    for (ChunkData& chunk : ChunkOfBanners) {
        if (chunk.GetChunkIndex() != chunkIndex) continue;
        for (BannerData& banner : chunk.listBannerData) {
            if (banner.GetVoxelIndex() == voxelInfo.index) {
                banner.text = std::move(text);
                return;
            }
        }
        chunk.listBannerData.push_back({voxelInfo.index.ToVector3(), std::move(text)});
        // The first entry for the chunk takes the banner even if a loaded table repeats that
        // chunk. GetBannerText scans in the same order, so it finds the new text first.
        return;
    }
    ChunkOfBanners.push_back({chunkIndex.ToVector3(), {{voxelInfo.index.ToVector3(), std::move(text)}}});
}

std::string BannerInfo::GetBannerText(const Index& chunkIndex, const Index& voxelIndex) const {
    for (const ChunkData& chunk : ChunkOfBanners) {
        if (chunk.GetChunkIndex() != chunkIndex) continue;
        for (const BannerData& banner : chunk.listBannerData) {
            if (banner.GetVoxelIndex() == voxelIndex) return banner.text;
        }
    }
    // Callers can't tell a voxel without a banner from a banner whose text is empty.
    return {};
}

std::string BannerInfo::ToJson(const std::vector<ChunkData>& table) {
    // Made as an array explicitly, so that an empty table is written as [] and not as null, which
    // the reader would report as damage. The banner lists below need the same.
    OrderedJson chunks = OrderedJson::array();
    for (const ChunkData& chunk : table) {
        OrderedJson banners = OrderedJson::array();
        for (const BannerData& banner : chunk.listBannerData) {
            banners.push_back({{"voxelIndex", VectorToJson(banner.voxelIndex)}, {"text", banner.text}});
        }
        chunks.push_back({{"chunkIndex", VectorToJson(chunk.chunkIndex)}, {"listBannerData", std::move(banners)}});
    }
    const OrderedJson root = {{"ChunkOfBanners", std::move(chunks)}};
    // Writes one compact line and keeps non-ASCII text as UTF-8. Invalid UTF-8 in a banner is
    // replaced; the default handler would throw and the whole table would go unwritten.
    return root.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

std::optional<std::vector<ChunkData>> BannerInfo::FromJson(std::string_view text) {
    bool damaged = false;
    std::vector<ChunkData> table = FromJsonKeepingGood(text, damaged);
    // One dropped banner is enough to refuse the whole table.
    if (damaged) return std::nullopt;
    return table;
}

std::vector<ChunkData> BannerInfo::FromJsonKeepingGood(std::string_view text, bool& damaged) {
    damaged = false;
    std::vector<ChunkData> table;
    // With exceptions turned off, a syntax error yields a discarded value, which is tested next.
    const OrderedJson root = OrderedJson::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        damaged = true;
        return table;
    }
    const auto chunks = root.find("ChunkOfBanners");
    // An object without the list is an empty table, not a damaged one: {} passes, while [] fails
    // the check above.
    if (chunks == root.end()) return table;
    if (!chunks->is_array()) {
        damaged = true;
        return table;
    }
    for (const auto& entry : *chunks) {
        ChunkData chunk;
        // A chunk with one bad banner is still kept with its others; ChunkFromJson has then set
        // the damaged flag itself.
        if (ChunkFromJson(entry, chunk, damaged)) table.push_back(std::move(chunk));
        else damaged = true;
    }
    return table;
}

}  // namespace Cubrix
