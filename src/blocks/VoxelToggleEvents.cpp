/*
 * Runs the default click handling first, then swaps the block kind on a toggle click, passing the
 * voxel's current direction to the new block.
 */
#include "blocks/VoxelToggleEvents.h"

#include "world/Voxel.h"

namespace Cubrix {

void VoxelToggleEvents::OnButtonClick(ButtonTypes buttonType, VoxelInfo& voxelInfo) {
    DefaultVoxelEvents::OnButtonClick(buttonType, voxelInfo);
    if (buttonType != ButtonTypes::toggle || ToggleBlockIndex == 0) return;
    Voxel::ChangeBlock(voxelInfo, static_cast<uint16_t>(ToggleBlockIndex), voxelInfo.GetVoxel().dir);
}

}  // namespace Cubrix
