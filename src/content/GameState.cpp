/*
 * Puts the static links, hooks and handles that scenes leave behind back to their empty state, so
 * that a second run in the same process does not call into objects of the first. A new
 * process-wide link needs its own line in Reset, or its old value carries over.
 */
#include "content/GameState.h"

#include "ads/AdsManager.h"
#include "blocks/VoxelEventsLinks.h"
#include "environment/CoinLinks.h"
#include "platform/core/Layers.h"
#include "player/HudLinks.h"
#include "player/Inventory.h"
#include "player/ShopLinks.h"
#include "rewards/RewardLinks.h"
#include "shell/Global.h"
#include "shell/NativeScreenshotSharing.h"
#include "shell/Skarn_HTMLManager.h"
#include "shell/StartMenuLinks.h"
#include "shell/Start_Menu.h"
#include "world/Engine.h"
#include "world/Voxel.h"
#include "world/WorldSaveLinks.h"

namespace Cubrix {

void GameState::Reset() {
    Layers::Reset();
    AdsManager::ResetLinks();
    VoxelEventsLinks::Reset();
    WorldSaveLinks::Reset();
    HudLinks::Reset();
    StartMenuLinks::Reset();
    Start_Menu::m_Instance.reset();
    CoinLinks::Reset();
    ShopLinks::Reset();
    RewardLinks::Reset();
    Skarn_HTMLManager::ResetLinks();
    NativeScreenshotSharing::m_Instance = nullptr;
    // These hooks are plain static members without a Reset of their own, so each is cleared here
    // by hand.
    Engine::heldBlockSeeksWater = nullptr;
    Engine::isWaterBlock = nullptr;
    Voxel::spawnCharacter = nullptr;
    Voxel::countDestroyedBlock = nullptr;
    Inventory::HeldBlock = 0;
    Global::playerController.reset();
    Global::uiController.reset();
    Global::characterData.reset();
    Global::fpsDisplay.reset();
}

}  // namespace Cubrix
