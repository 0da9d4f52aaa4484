#pragma once
// The shop icon of each block, drawn from the block set itself: half slabs, stairs and slopes
// show a cube of their material (the shop cuts the half, L or triangle out of it), plants and
// ladders show their picture, everything else its own mesh.

#include "content/BlockTable.h"
#include "assetgen/IconPainter.h"

namespace Cubrix {

class BlockIcons {
public:
    static constexpr int IconSize = 64;

    static RgbaImage Paint(const BlockRow& row, const IconPainter& painter);
};

}  // namespace Cubrix
