#pragma once
// A creature living in the world. For now it only knows the spawn block it came from, which the
// creature store writes with its position so that the world can bring it back.

#include <cstdint>

#include "platform/core/Component.h"

namespace Cubrix {

class Character_AI : public Component {
public:
    uint16_t voxelID = 0;
};

}  // namespace Cubrix
