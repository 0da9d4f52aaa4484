#include "creatures/VoxelCharacterEvents.h"

#include "creatures/Character_AI.h"
#include "player/CharacterData.h"
#include "shell/Global.h"

namespace Cubrix {

void VoxelCharacterEvents::SpawnCharacter(glm::vec3 pos, uint16_t id) {
    if (!SpawnableItem) return;
    const Transform& shape = SpawnableItem->transform();
    GameObject& creature = Instantiate(*SpawnableItem, pos + shape.localPosition(), shape.localRotation());
    Character_AI* character = creature.GetComponent<Character_AI>();
    if (!character) return;
    character->voxelID = id;
    if (Global::characterData) Global::characterData->m_Data.emplace_back(character);
}

}  // namespace Cubrix
