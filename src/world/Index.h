#pragma once
// An integer triple naming a chunk in the chunk grid or a voxel inside a chunk.
// Its text form "x,y,z" keys the chunk registry and the persistence caches.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "world/VoxelEnums.h"

namespace Cubrix {

struct Index {
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;

    Index() = default;
    Index(int32_t setX, int32_t setY, int32_t setZ) : x(setX), y(setY), z(setZ) {}
    // Each component truncated toward zero (2.9 -> 2, -2.9 -> -2).
    explicit Index(glm::vec3 vector);

    std::string ToString() const;
    // "x,y,z" with optional white space and signs; pieces after the third are ignored.
    static std::optional<Index> FromString(std::string_view text);

    bool IsEqual(const std::optional<Index>& other) const { return other && *this == *other; }
    static bool Compare(const std::optional<Index>& a, const std::optional<Index>& b) {
        return a && b && *a == *b;
    }
    // One step along `direction`; none for a value that is not a Direction.
    std::optional<Index> GetAdjacentIndex(Direction direction) const;
    glm::vec3 ToVector3() const { return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)}; }

    bool operator==(const Index&) const = default;

private:
    static std::optional<Index> FromStringFailed();
};

}  // namespace Cubrix
