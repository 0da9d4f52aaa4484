/*
 * Chooses by block shape whether an icon is a flat tile or a rendered mesh, and leaves the drawing
 * to the IconPainter.
 */
#include "assetgen/BlockIcons.h"

#include "content/BlockSet.h"

namespace Cubrix {

RgbaImage BlockIcons::Paint(const BlockRow& row, const IconPainter& painter) {
    switch (row.shape.shape) {
    case BlockShape::Cross: case BlockShape::Ladder: return painter.PaintTile(row.tiles.at(0));
    case BlockShape::Slab: case BlockShape::Stairs: case BlockShape::Slope: {
        const std::shared_ptr<Mesh> cube = BuildShapeMesh({BlockShape::Cube, 0}, row.tiles);
        return painter.PaintMesh(*cube);
    }
    default: {
        const std::shared_ptr<Mesh> mesh = BlockSet::MeshFor(row);
        // A row without a mesh gets a fully transparent icon.
        return mesh ? painter.PaintMesh(*mesh) : RgbaImage(BlockIcons::IconSize, BlockIcons::IconSize);
    }
    }
}

}  // namespace Cubrix
