/*
 * Tests the target voxel for a plant before checking its top.
 */
#include "blocks/VoxelWindowEvents.h"

namespace Cubrix {

bool VoxelWindowEvents::CanPlace(VoxelInfo& voxelInfo) {
    return IsPlant(voxelInfo.GetVoxel().data) || TargetIsOnTop(voxelInfo);
}

}  // namespace Cubrix
