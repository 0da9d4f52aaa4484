#pragma once
// The block the player is about to place. The hand model that follows it comes with the player.

#include <cstdint>

#include "platform/core/Component.h"

namespace Cubrix {

class Inventory : public Component {
public:
    static inline uint16_t HeldBlock = 0;
};

}  // namespace Cubrix
