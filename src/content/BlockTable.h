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

namespace Cubrix {

// Values fixed by the engine's enumerations (transparency, collider, rotation, spawn type).
enum class BlockTransparency { solid = 0, semiTransparent = 1, transparent = 2 };
enum class BlockCollider { cube = 0, mesh = 1, none = 2 };
enum class BlockRotation { none = 0, back = 1, left = 2, right = 3 };
enum class BlockSpawnType { Ground = 0, Water = 1, GroundAndWater = 2 };
enum class WaterKind { Source = 0, Middle = 1, End = 2 };
// The shop's icon cut-outs.
enum class IconShape { Normal = 0, Half = 1, L_Type = 2, Triangular = 3 };

enum class BehaviourKind {
    None, Default, Grass, Water, Door, Banner, Bed, Sofa, Dynamite, Fence, Window, Ladder, SavePoint, Character
};

struct BehaviourSettings {
    BlockSpawnType spawnType = BlockSpawnType::GroundAndWater;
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
    ShapeSpec shape;
    std::vector<int> tiles;  // atlas tile indices
    BlockTransparency transparency = BlockTransparency::solid;
    BlockCollider collider = BlockCollider::cube;
    int submesh = 0;
    bool plant = false;
    bool ignoreRay = false;
    BlockRotation rotation = BlockRotation::none;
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
