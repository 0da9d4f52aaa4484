#pragma once
// The block registry as data: one row per block id read from the shipped table
// (assets/blocks.tsv). A row says how the block looks (shape, tiles, material), how it collides
// and which behaviour it carries with that behaviour's settings. Row i must be block id i.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/BlockShapes.h"
#include "world/VoxelEnums.h"

namespace Cubrix {

enum class WaterKind { Source = 0, Middle = 1, End = 2 };
// The shop's icon cut-outs.
enum class IconShape { Normal = 0, Half = 1, L_Type = 2, Triangular = 3 };

enum class BehaviourKind {
    None, Default, Grass, Water, Door, Banner, Bed, Sofa, Dynamite, Fence, Window, Ladder, SavePoint, Character
};

struct BehaviourSettings {
    SpawnType spawnType = SpawnType::GroundAndWater;
    float nearLimit = 1.2f;
    int particleBlockId = 0;
    int toggleTarget = 0;
    bool toggleOn = false;
    std::string spawnedItem;  // template name; empty for none
    WaterKind waterType = WaterKind::Source;
    bool notDrop = true;
};

struct BlockRow {
    uint16_t id = 0;
    std::string name;
    ShapeInfo shape;
    std::vector<int> tiles;  // atlas tile indices
    Transparency transparency = Transparency::solid;
    ColliderType collider = ColliderType::cube;
    int submesh = 0;
    bool plant = false;
    bool ignoreRay = false;
    MeshRotation rotation = MeshRotation::none;
    BehaviourKind behaviour = BehaviourKind::None;
    BehaviourSettings settings;
    IconShape icon = IconShape::Normal;
};

struct BlockTable {
    std::vector<BlockRow> rows;
    std::vector<std::string> errors;  // one line per rejected row

    // Parses the table text. A bad row is reported and replaced by an air-like row of that id,
    // so the ids after it keep their meaning.
    static BlockTable Parse(std::string_view text);
    // The shipped table; errors hold a line if the file cannot be read.
    static BlockTable LoadShipped();
    static std::string ShippedPath();

    const BlockRow* Find(std::string_view name) const;
};

std::string_view BehaviourKindName(BehaviourKind kind);

}  // namespace Cubrix
