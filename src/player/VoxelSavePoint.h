#pragma once
// The save-point block (816): tells the checkpoints where it was placed and where it was removed.

#include "blocks/DefaultVoxelEvents.h"

namespace Cubrix {

class VoxelSavePoint : public DefaultVoxelEvents {
public:
    static constexpr uint16_t m_voxelID = 816;

    VoxelSavePoint() {
        spawnDistanceNearLimit = 1.2f;
        m_spawnType = SpawnType::GroundAndWater;
    }

    void OnBlockPlace(VoxelInfo& voxelInfo) override;
    // Becoming a save point marks the slot; a save point changed into another block is removed.
    void OnBlockChange(VoxelInfo& voxelInfo, bool changed) override;
    void OnBlockDestroy(VoxelInfo& voxelInfo) override;
};

}  // namespace Cubrix
