/*
 * Accepts a looked-at plant first, and otherwise requires the top-face target.
 */
#include "blocks/VoxelFenceEvents.h"

namespace Cubrix {

bool VoxelFenceEvents::CanPlace(VoxelInfo& voxelInfo) {
    return IsPlant(voxelInfo.GetVoxel().data) || TargetIsOnTop(voxelInfo);
}

}  // namespace Cubrix
