#pragma once
// The small enumerations of the voxel world. Their numbers are array positions and stored values.

#include <cstdint>

namespace Cubrix {

// Also the slot order of a chunk's six neighbour links. Opposites differ only in the lowest bit.
enum class Direction : int32_t { up = 0, down = 1, right = 2, left = 3, forward = 4, back = 5 };
enum class Facing : int32_t { up = 0, down = 1, right = 2, left = 3, forward = 4, back = 5 };
enum class Transparency : int32_t { solid = 0, semiTransparent = 1, transparent = 2 };
enum class ColliderType : int32_t { cube = 0, mesh = 1, none = 2 };
enum class MeshRotation : int32_t { none = 0, back = 1, left = 2, right = 3 };
enum class ButtonTypes : int32_t { none = 0, add = 1, delete_ = 2, toggle = 3 };
enum class SpawnType : int32_t { Ground = 0, Water = 1, GroundAndWater = 2 };
// The three kinds of water block; the water update queue runs sources first and end water last.
enum class WaterType : int32_t { Source = 0, Middle = 1, End = 2 };

constexpr int DirectionCount = 6;

constexpr Direction Opposite(Direction direction) {
    return static_cast<Direction>(static_cast<int32_t>(direction) ^ 1);
}

}  // namespace Cubrix
