#pragma once
// The block the add action places, and the hand model that goes with it.

#include <cstdint>

#include "blocks/DefaultVoxelEvents.h"
#include "platform/core/Component.h"

namespace Cubrix {

class Inventory : public Component {
public:
    // One held block for the whole game. The block behaviours read it in their own layer, as they
    // place it; every change goes through SetHeldBlock.
    static uint16_t HeldBlock() { return DefaultVoxelEvents::HeldBlock(); }

    // Tells the voxel raycast about blocks that only go into water.
    void Awake() override;
    void OnDestroy() override;

    // Holds `index` and, when there is a player, shows its model in the player's hand.
    static void SetHeldBlock(uint16_t index);
};

}  // namespace Cubrix
