/*
 * Decides for ladders and banners alike whether they can hang on the looked-at block.
 */
#include "blocks/VoxelLadderEvents.h"

#include "world/Voxel.h"

namespace Cubrix {

bool VoxelLadderEvents::HangsOnSide(const VoxelInfo& voxelInfo) {
    const Voxel* lookedAt = voxelInfo.GetVoxelType();
    // Only `transparent` refuses; semi-transparent blocks and voxels without a type go on to the
    // side test.
    if (lookedAt && lookedAt->VTransparency == Transparency::transparent) return false;
    return TargetIsOnSide(voxelInfo);
}

bool VoxelLadderEvents::CanPlace(VoxelInfo& voxelInfo) { return HangsOnSide(voxelInfo); }

}  // namespace Cubrix
