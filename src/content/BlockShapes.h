#pragma once
// The shapes a block can have and the meshes built for them. A block fills the unit cube around
// its voxel centre, (-0.5, -0.5, -0.5) to (0.5, 0.5, 0.5); its back (-z) is the side away from
// the player who placed it, since placement turns the block to face the player. Doors reach
// into the voxel above, which the door rules keep free. Flowing water is modelled flowing
// toward +z.

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/render/Mesh.h"

namespace Cubrix {

enum class BlockShape {
    None,          // air: no mesh
    Cube,
    Slab,          // lower half
    TopSlab,       // upper half
    VerticalSlab,  // back half
    Stairs,        // low step toward the player
    Slope,         // high side at the back
    Pillar,
    Cross,         // two crossed quads: plants
    DoorClosed,
    DoorOpen,
    Bed,
    Sofa,
    Fence,
    Ladder,
    Window,
    Banner,
    SavePoint,
    WaterSourceTop,     // variants 0-5
    WaterSourceBottom,  // variants 0-5
    WaterMiddle,        // variants 0-7
    WaterEnd,           // variants 0-3
    Creature,           // the creature's own model; built by CreatureModels
};

struct ShapeInfo {
    BlockShape shape = BlockShape::None;
    int variant = 0;
};

// "cube", "slab", ..., "water_middle:3". None for an unknown name or a variant out of range.
std::optional<ShapeInfo> ParseShape(std::string_view text);
int ShapeVariantCount(BlockShape shape);

// The tiles a shape reads, in order:
//   box shapes (cube, slabs, stairs, slope, pillar): 1 (all faces), 3 (top, bottom, sides) or
//   6 (up, down, right, left, forward, back); cross, ladder, fence and water: 1;
//   door: lower, upper, edge; bed: blanket, wood, pillow; sofa: fabric, wood;
//   window: pane, frame; banner: cloth, pole; save point: top, side.
bool ShapeAcceptsTileCount(BlockShape shape, size_t count);

// The block's mesh; null for air and creatures.
std::shared_ptr<Mesh> BuildShapeMesh(const ShapeInfo& info, const std::vector<int>& tiles);
// The unit cube that chunks use for block colliders: 8 corners, 12 outward triangles, no UVs.
std::shared_ptr<Mesh> BuildColliderCube();

}  // namespace Cubrix
