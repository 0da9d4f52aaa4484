#pragma once
// One voxel of one chunk, with the voxel on the other side of the face that was hit or chosen.
// The handle passed to block behaviours.

#include <cstdint>
#include <optional>

#include "platform/core/Object.h"
#include "world/CustomVoxelData.h"
#include "world/Index.h"

namespace Cubrix {

class Chunk;
class Voxel;

class VoxelInfo {
public:
    Index index;                         // relative to chunk; may lie outside its range
    std::optional<Index> adjacentIndex;  // absent for handles made from a single index
    bool bPlaySound = false;
    Ref<Chunk> chunk;

    VoxelInfo(Index setIndex, Ref<Chunk> setChunk);
    VoxelInfo(Index setIndex, std::optional<Index> setAdjacentIndex, Ref<Chunk> setChunk);
    VoxelInfo(int32_t setX, int32_t setY, int32_t setZ, Ref<Chunk> setChunk);
    VoxelInfo(int32_t setX, int32_t setY, int32_t setZ, int32_t setXa, int32_t setYa, int32_t setZa,
              Ref<Chunk> setChunk);

    // The live record (followed into neighbouring chunks), or the placeholder.
    const CustomVoxelData& GetVoxel() const;
    Voxel* GetVoxelType() const;
    const CustomVoxelData& GetAdjacentVoxel() const;
    Voxel* GetAdjacentVoxelType() const;
    void SetVoxel(uint16_t data, uint16_t dir, bool updateMesh) const;
    // The direction from index to adjacentIndex; down when they are not neighbours.
    Direction GetAdjancentDirection() const;
};

}  // namespace Cubrix
