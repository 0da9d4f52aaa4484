/*
 * Answers the engine's questions about water and the held block through two callbacks that last as
 * long as the component, and sends each new held block on to the player's hand.
 */
#include "player/Inventory.h"

#include "blocks/DefaultVoxelEvents.h"
#include "player/PlayerController.h"
#include "state/Global.h"
#include "world/Engine.h"

namespace Cubrix {

void Inventory::Awake() {
    Engine::heldBlockSeeksWater = [] {
        GameObject* held = Engine::GetVoxelTemplate(HeldBlock());
        // A block without a template or behaviour counts as not seeking water.
        const DefaultVoxelEvents* behaviour = held ? held->GetComponent<DefaultVoxelEvents>() : nullptr;
        return behaviour && behaviour->m_spawnType == SpawnType::Water;
    };
    Engine::isWaterBlock = [](uint16_t voxelId) { return DefaultVoxelEvents::IsWater(voxelId); };
}

void Inventory::OnDestroy() {
    Engine::heldBlockSeeksWater = nullptr;
    Engine::isWaterBlock = nullptr;
}

void Inventory::SetHeldBlock(uint16_t index) {
    DefaultVoxelEvents::m_heldBlock = index;
    if (Global::playerController) Global::playerController->SetCurrentBlock(index);
}

}  // namespace Cubrix
