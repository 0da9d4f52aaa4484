/*
 * Turns tile names into places in a square picture of tiles. The shared atlas reads its list once,
 * on the first Instance call; a missing file is logged and leaves an empty atlas for the run. The
 * order of the names gives the index, which TileRect and TileUV turn into texture coordinates.
 */
#include "content/BlockAtlas.h"

#include <optional>
#include <string>

#include "platform/core/Log.h"
#include "platform/storage/AssetFolder.h"

namespace Cubrix {

const BlockAtlas& BlockAtlas::Instance() {
    static const BlockAtlas atlas = [] {
        const std::string path = AssetFolder::File(TilesFile);
        const std::optional<std::string> text = AssetFolder::ReadFile(path);
        if (!text) {
            Log::Error("The block atlas's tile list " + path +
                       " is missing; the asset generator (cubrix_assetgen) writes it with the build");
            return BlockAtlas("");
        }
        return BlockAtlas(*text);
    }();
    return atlas;
}

// Blank lines take no index, and names beyond the grid are dropped. A repeated name keeps its
// first index but still fills a place: a, b, a, c puts c at 3.
BlockAtlas::BlockAtlas(std::string_view tileList) {
    while (!tileList.empty()) {
        const size_t end = tileList.find('\n');
        std::string_view name = tileList.substr(0, end);
        if (!name.empty() && name.back() == '\r') name.remove_suffix(1);
        if (!name.empty() && m_names.size() < static_cast<size_t>(TilesPerRow * TilesPerRow)) {
            m_indexByName.emplace(std::string(name), static_cast<int>(m_names.size()));
            m_names.emplace_back(name);
        }
        tileList = end == std::string_view::npos ? std::string_view() : tileList.substr(end + 1);
    }
}

int BlockAtlas::TileIndex(std::string_view name) const {
    const auto it = m_indexByName.find(std::string(name));
    return it == m_indexByName.end() ? -1 : it->second;
}

// The rectangle is left, bottom, right, top, drawn in by the inset on each side so that filtering
// at an edge does not pick up the next tile.
glm::vec4 BlockAtlas::TileRect(int index) {
    constexpr float tile = 1.0f / TilesPerRow;
    constexpr float inset = 0.5f / PixelSize;
    const float u0 = static_cast<float>(index % TilesPerRow) * tile;
    // Rows count from the top of the picture; v counts from its bottom.
    const float v1 = 1.0f - static_cast<float>(index / TilesPerRow) * tile;
    return {u0 + inset, v1 - tile + inset, u0 + tile - inset, v1 - inset};
}

glm::vec2 BlockAtlas::TileUV(int index, glm::vec2 local) {
    const glm::vec4 rect = TileRect(index);
    return {glm::mix(rect.x, rect.z, local.x), glm::mix(rect.y, rect.w, local.y)};
}

}  // namespace Cubrix
