/*
 * Turns a spawning block into a creature. The short SpawnCharacter makes it, tags it with the
 * block id and hands it to the store; the player's version calls that one, then picks a facing
 * from the player's view.
 */
#include "creatures/VoxelCharacterEvents.h"

#include <cmath>

#include "blocks/VoxelEventsLinks.h"
#include "creatures/CharacterAI.h"
#include "creatures/CreatureLinks.h"
#include "platform/core/Transform.h"

namespace Cubrix {

namespace {
// Halves go to even.
int32_t Round(float value) { return static_cast<int32_t>(std::nearbyint(value)); }
}  // namespace

CharacterAI* VoxelCharacterEvents::SpawnCharacter(glm::vec3 pos, uint16_t id) {
    if (!SpawnableItem) return nullptr;
    const Transform& shape = SpawnableItem->transform();
    GameObject& creature = Instantiate(*SpawnableItem, pos + shape.localPosition(), shape.localRotation());
    CharacterAI* character = creature.GetComponent<CharacterAI>();
    if (!character) return nullptr;
    character->voxelID = id;
    // The id is set before this call, so the store already sees which block the creature came
    // from.
    if (CreatureLinks::storeCreature) CreatureLinks::storeCreature(*character);
    return character;
}

void VoxelCharacterEvents::SpawnCharacter(glm::vec3 pos, uint16_t id, const VoxelInfo& voxelInfo) {
    CharacterAI* character = SpawnCharacter(pos, id);
    GameObject* player = VoxelEventsLinks::playerObject ? VoxelEventsLinks::playerObject() : nullptr;
    if (!character) return;
    character->InitStartRotation(player ? StartFacing(voxelInfo.index, player->transform().forward()) : -1);
}

// Steps one cell from the target against the strongest axis of the view and looks up which
// neighbour that is. A forward of (0.9, 0.1, 0.4) gives the cell at x - 1; a mainly vertical view
// matches none of the four sides.
int VoxelCharacterEvents::StartFacing(const Index& target, glm::vec3 f) {
    const glm::vec3 a = glm::abs(f);
    Index q = target;
    if (a.x >= a.y && a.x >= a.z) q.x -= Round(f.x);
    else if (a.y >= a.z) q.y -= Round(f.y);
    else q.z -= Round(f.z);
    if (q == target.GetAdjacentIndex(Direction::forward)) return 0;
    if (q == target.GetAdjacentIndex(Direction::back)) return 1;
    if (q == target.GetAdjacentIndex(Direction::left)) return 2;
    if (q == target.GetAdjacentIndex(Direction::right)) return 3;
    return -1;
}

}  // namespace Cubrix
