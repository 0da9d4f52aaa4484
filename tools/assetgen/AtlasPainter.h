#pragma once
// Paints the block texture atlas: every named 16x16 tile from its recipe in TilePatterns, laid out
// as BlockAtlas reads it. The tile list written beside the picture tells the game each tile's place.

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "assetgen/RgbaImage.h"
#include "content/BlockAtlas.h"

namespace Cubrix {

class AtlasPainter {
public:
    struct Dye {
        const char* name;
        uint32_t rgb;
    };

    // The sixteen colours of wool, concrete, terracotta and stained glass, in id order.
    static const std::vector<Dye>& Dyes();
    static const AtlasPainter& Instance();

    // -1 for a name that is no tile.
    int TileIndex(std::string_view name) const;
    int tileCount() const { return static_cast<int>(m_names.size()); }
    // The tile names in atlas order, one a line: the text of BlockAtlas::TilesFile.
    std::string TileList() const;
    RgbaImage PaintTile(int index) const;
    RgbaImage Paint() const;

private:
    AtlasPainter();

    std::vector<std::string> m_names;
    std::vector<std::function<RgbaImage()>> m_painters;
    std::unordered_map<std::string, int> m_indexByName;

    template <typename F>
    void Add(std::string name, F painter);
};

}  // namespace Cubrix
