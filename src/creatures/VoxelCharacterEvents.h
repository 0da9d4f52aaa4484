#pragma once
// The behaviour of a creature-spawning block: instead of a voxel it creates the creature it carries
// and registers it with the creature store.

#include <cstdint>

#include <glm/glm.hpp>

#include "blocks/DefaultVoxelEvents.h"

namespace Cubrix {

// Its inherited SpawnableItem is the creature template, which carries a CharacterAI.
class VoxelCharacterEvents : public DefaultVoxelEvents {
public:
    // Creates the creature at `pos` (plus the template's own offset) and stores it as block `id`;
    // the creature, or null when the block has no creature template.
    class CharacterAI* SpawnCharacter(glm::vec3 pos, uint16_t id);
    // The player's placement: as above, then the creature faces the side the player looks from.
    void SpawnCharacter(glm::vec3 pos, uint16_t id, const VoxelInfo& voxelInfo);

    // The quarter sector (0..3) towards the player from `target`, seen along the player's forward
    // `f`; -1 when the player looks mainly up or down.
    static int StartFacing(const Index& target, glm::vec3 f);
};

}  // namespace Cubrix
