#pragma once
// Doors: toggle between their open and closed kinds. A door stands on top of a block (or replaces
// a plant) with the voxel above it free for its upper half; nothing is placed on top of one.

#include "blocks/VoxelToggleEvents.h"

namespace Cubrix {

class VoxelDoorEvents : public VoxelToggleEvents {
public:
    bool CanPlace(VoxelInfo& voxelInfo) override;
};

}  // namespace Cubrix
