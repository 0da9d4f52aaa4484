#pragma once
// The block the add action places, and the hand model that goes with it.

#include <cstdint>

#include "blocks/DefaultVoxelEvents.h"
#include "platform/core/Component.h"

namespace Cubrix {

class Inventory : public Component {
public:
    // One held block for the whole game; the block behaviours keep it, as they place it.
    static inline uint16_t& HeldBlock = DefaultVoxelEvents::HeldBlock;

    // Tells the voxel raycast about blocks that only go into water.
    void Awake() override;
    void OnDestroy() override;

    // Holds `index` and shows its model in the player's hand.
    void SetHeldBlock(uint16_t index);
};

}  // namespace Cubrix
