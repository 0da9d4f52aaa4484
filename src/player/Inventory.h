#pragma once
// The block the add action places, and the hand model that goes with it.

#include <cstdint>

#include "platform/core/Component.h"

namespace Cubrix {

class Inventory : public Component {
public:
    // Read by the block behaviours and the voxel raycast; one held block for the whole game.
    static inline uint16_t HeldBlock = 0;

    // Tells the voxel raycast about blocks that only go into water.
    void Awake() override;
    void OnDestroy() override;

    // Holds `index` and shows its model in the player's hand.
    void SetHeldBlock(uint16_t index);
};

}  // namespace Cubrix
