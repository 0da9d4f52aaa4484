#pragma once
// Draws shop icons on the CPU: a block mesh seen from above the front-right corner, textured
// from the atlas picture and lit per face, so the icons match the blocks without a GPU.

#include "assetgen/RgbaImage.h"
#include "platform/render/Mesh.h"

namespace Cubrix {

class IconPainter {
public:
    IconPainter(const RgbaImage& atlas, int size) : m_atlas(atlas), m_size(size) {}

    // All submeshes of `mesh`, fitted into the icon.
    RgbaImage PaintMesh(const Mesh& mesh) const;
    // One atlas tile drawn flat, for items that read best as a picture (plants, ladders).
    RgbaImage PaintTile(int tile) const;
    // Icons laid out in rows of `columns` on a dark ground, for looking at the whole set.
    static RgbaImage ContactSheet(const std::vector<RgbaImage>& icons, int columns);

private:
    const RgbaImage& m_atlas;
    int m_size;
};

}  // namespace Cubrix
