#pragma once
// The block texture atlas's layout: where each named 16x16 tile sits in the atlas picture. The asset
// generator paints the picture and writes the tile names beside it; blocks name their tiles and
// meshes map into the tile's rectangle. UV (0, 0) is the bottom-left corner of the picture, v grows
// upward.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

namespace Cubrix {

class BlockAtlas {
public:
    static constexpr int TileSize = 16;
    static constexpr int TilesPerRow = 16;
    static constexpr int PixelSize = TileSize * TilesPerRow;
    // In the asset folder, beside the picture: one tile name a line, in atlas order.
    static constexpr const char* TilesFile = "blocks_atlas_tiles.txt";

    // The layout of the generated atlas; without its tile list (logged as an error) it has no tiles.
    static const BlockAtlas& Instance();
    explicit BlockAtlas(std::string_view tileList);

    // -1 for a name that is no tile.
    int TileIndex(std::string_view name) const;
    int tileCount() const { return static_cast<int>(m_names.size()); }
    const std::string& TileName(int index) const { return m_names.at(static_cast<size_t>(index)); }

    // The tile's UV rectangle (min, max), pulled in by half a texel so nearest sampling never
    // reads the neighbouring tile.
    static glm::vec4 TileRect(int index);
    // A point of the tile: local (0, 0) is its bottom-left, (1, 1) its top-right.
    static glm::vec2 TileUV(int index, glm::vec2 local);

private:
    std::vector<std::string> m_names;
    std::unordered_map<std::string, int> m_indexByName;
};

}  // namespace Cubrix
