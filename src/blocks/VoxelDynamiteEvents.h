#pragma once
// Dynamite: toggling it lights it. The voxel empties at once and a burning copy of SpawnableItem
// (carrying Dynamite) takes its place; placing or restoring dynamite never creates that object.

#include "blocks/VoxelToggleEvents.h"

namespace Cubrix {

class VoxelDynamiteEvents : public VoxelToggleEvents {
public:
    void OnButtonClick(ButtonTypes buttonType, VoxelInfo& voxelInfo) override;
    void OnBlockPlace(VoxelInfo& voxelInfo) override;
    void OnBlockChange(VoxelInfo& voxelInfo, bool changed) override;
    void OnBlockSetSimple(Chunk& /*chunk*/, const Index& /*voxelIndex*/, uint16_t /*dir*/) override {}

    // Lights the dynamite at the voxel; `instantly` (caught in a blast) burns for one physics step.
    void Detonate(const VoxelInfo& voxelInfo, bool instantly);
};

}  // namespace Cubrix
