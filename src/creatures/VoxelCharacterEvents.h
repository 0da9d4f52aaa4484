#pragma once
// The behaviour of a creature-spawning block: instead of a voxel it creates the creature it carries
// and registers it with the creature store.

#include <cstdint>

#include <glm/glm.hpp>

#include "blocks/DefaultVoxelEvents.h"

namespace Cubrix {

// Its inherited SpawnableItem is the creature template, which carries a Character_AI.
class VoxelCharacterEvents : public DefaultVoxelEvents {
public:

    // Creates the creature at `pos` (plus the template's own offset) and stores it as block `id`.
    void SpawnCharacter(glm::vec3 pos, uint16_t id);
};

}  // namespace Cubrix
