/*
 * Tests the target before reading above it. The voxel there must hold exactly id 0, so even a
 * plant refuses the door.
 */
#include "blocks/VoxelDoorEvents.h"

#include "world/Chunk.h"

namespace Cubrix {

bool VoxelDoorEvents::CanPlace(VoxelInfo& voxelInfo) {
    Chunk* chunk = voxelInfo.chunk.get();
    if (!chunk || !voxelInfo.adjacentIndex) return false;
    if (!IsPlant(voxelInfo.GetVoxel().data) && !TargetIsOnTop(voxelInfo)) return false;
    return chunk->GetVoxel(chunk->GetAdjacentIndex(*voxelInfo.adjacentIndex, Direction::up)).data == 0;
}

}  // namespace Cubrix
