#pragma once
// The block texture atlas: every named 16x16 tile, where it sits in the atlas picture, and the
// picture itself, painted from the recipes in TilePatterns. Blocks name their tiles; meshes map
// into the tile's rectangle. UV (0, 0) is the bottom-left corner of the picture, v grows upward.

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "content/RgbaImage.h"

namespace Cubrix {

class BlockAtlas {
public:
    static constexpr int TileSize = 16;
    static constexpr int TilesPerRow = 16;
    static constexpr int PixelSize = TileSize * TilesPerRow;

    struct Dye {
        const char* name;
        uint32_t rgb;
    };
    // The sixteen colours of wool, concrete, terracotta and stained glass, in id order.
    static const std::vector<Dye>& Dyes();

    static const BlockAtlas& Instance();

    // -1 for a name that is no tile.
    int TileIndex(std::string_view name) const;
    int tileCount() const { return static_cast<int>(m_names.size()); }
    const std::string& TileName(int index) const { return m_names.at(static_cast<size_t>(index)); }

    RgbaImage PaintTile(int index) const;
    RgbaImage Paint() const;

    // The tile's UV rectangle (min, max), pulled in by half a texel so nearest sampling never
    // reads the neighbouring tile.
    static glm::vec4 TileRect(int index);
    // A point of the tile: local (0, 0) is its bottom-left, (1, 1) its top-right.
    static glm::vec2 TileUV(int index, glm::vec2 local);

private:
    BlockAtlas();
    std::vector<std::string> m_names;
    std::vector<std::function<RgbaImage()>> m_painters;
    std::unordered_map<std::string, int> m_indexByName;

    template <typename F>
    void Add(std::string name, F painter);
};

}  // namespace Cubrix
