#pragma once
// The base of every creature's behaviour: the spawn block it came from (stored with the creature so
// the world can bring it back) and whether the spawner gave it a start facing.

#include <cstdint>

#include "platform/core/Component.h"

namespace Cubrix {

class CharacterAI : public Component {
public:
    uint16_t voxelID = 0;
    bool bStartRotationInitialized = false;

    // Called once by the spawner right after creation; `dir` 0..3 is a quarter sector, -1 none.
    virtual void InitStartRotation(int dir) {
        if (dir >= 0) bStartRotationInitialized = true;
    }
};

}  // namespace Cubrix
