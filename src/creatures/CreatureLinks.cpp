/*
 * Fills the function slots through which world and block code reach spawners, birds and land
 * animals without knowing their types. The lambdas look up the component on the object passed in,
 * and their result tells whether it was there. Connect and Disconnect cover the same five slots,
 * so a slot added to one belongs in the other too.
 */
#include "creatures/CreatureLinks.h"

#include <utility>

#include "blocks/VoxelEventsLinks.h"
#include "creatures/AnimalAI.h"
#include "creatures/BirdAI.h"
#include "creatures/VoxelCharacterEvents.h"
#include "world/Voxel.h"

namespace Cubrix {

void CreatureLinks::Connect(std::function<void(CharacterAI& creature)> store) {
    storeCreature = std::move(store);
    VoxelEventsLinks::spawnsCreature = [](GameObject& blockTemplate) {
        return blockTemplate.GetComponent<VoxelCharacterEvents>() != nullptr;
    };
    Voxel::spawnCharacter = [](GameObject& blockTemplate, glm::vec3 position, uint16_t id, VoxelInfo& voxelInfo) {
        VoxelCharacterEvents* spawner = blockTemplate.GetComponent<VoxelCharacterEvents>();
        // True means the block carries a spawner, not that a creature appeared: SpawnCharacter
        // makes none when the block has no template.
        if (!spawner) return false;
        spawner->SpawnCharacter(position, id, voxelInfo);
        return true;
    };
    VoxelEventsLinks::birdJumpOver = [](GameObject& object, float force) {
        BirdAI* bird = object.GetComponent<BirdAI>();
        if (bird) bird->StartCoroutine(bird->JumpOver(force));
        return bird != nullptr;
    };
    VoxelEventsLinks::landAnimalEnterWater = [](GameObject& object) {
        AnimalAI* animal = object.GetComponent<AnimalAI>();
        if (animal) animal->EnterWater();
        return animal != nullptr;
    };
}

void CreatureLinks::Disconnect() {
    storeCreature = nullptr;
    VoxelEventsLinks::spawnsCreature = nullptr;
    VoxelEventsLinks::birdJumpOver = nullptr;
    VoxelEventsLinks::landAnimalEnterWater = nullptr;
    Voxel::spawnCharacter = nullptr;
}

}  // namespace Cubrix
