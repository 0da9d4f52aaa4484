#pragma once
// The behaviour of a creature-spawning block: instead of a voxel it creates the creature it carries
// and registers it with the creature store.

#include <cstdint>

#include <glm/glm.hpp>

#include "blocks/VoxelEvents.h"

namespace Cubrix {

class VoxelCharacterEvents : public VoxelEvents {
public:
    Ref<GameObject> SpawnableItem;  // the creature template; carries a Character_AI

    // Creates the creature at `pos` (plus the template's own offset) and stores it as block `id`.
    void SpawnCharacter(glm::vec3 pos, uint16_t id);
};

}  // namespace Cubrix
