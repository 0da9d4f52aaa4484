#include "content/GameState.h"

#include "blocks/VoxelEventsLinks.h"
#include "platform/core/Layers.h"
#include "player/HudLinks.h"
#include "player/Inventory.h"
#include "shell/Global.h"
#include "world/WorldSaveLinks.h"

namespace Cubrix {

void GameState::Reset() {
    Layers::Reset();
    VoxelEventsLinks::Reset();
    WorldSaveLinks::Reset();
    HudLinks::Reset();
    Inventory::HeldBlock = 0;
    Global::playerController.reset();
    Global::uiController.reset();
    Global::characterData.reset();
}

}  // namespace Cubrix
