/*
 * Puts static hooks, singletons and handles held by other classes back to empty in one call; a new
 * static link that points into a scene has to join this list, or it keeps its value into the next
 * run.
 */
#include "content/GameState.h"

#include "ads/AdsManager.h"
#include "blocks/VoxelEventsLinks.h"
#include "creatures/CreatureLinks.h"
#include "environment/CoinLinks.h"
#include "platform/core/Layers.h"
#include "player/HudLinks.h"
#include "player/Inventory.h"
#include "player/ShopLinks.h"
#include "rewards/RewardLinks.h"
#include "state/Global.h"
#include "shell/NativeScreenshotSharing.h"
#include "shell/WebPageView.h"
#include "shell/StartMenuLinks.h"
#include "shell/StartMenu.h"
#include "world/ChunkManager.h"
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
    StartMenu::m_instance.reset();
    CoinLinks::Reset();
    CreatureLinks::Disconnect();
    ShopLinks::Reset();
    RewardLinks::Reset();
    WebPageView::ResetLinks();
    NativeScreenshotSharing::m_instance = nullptr;
    // These hooks are static members of the world classes, so destroying a scene's objects does
    // not clear them.
    Engine::heldBlockSeeksWater = nullptr;
    Engine::isWaterBlock = nullptr;
    Voxel::countDestroyedBlock = nullptr;
    ChunkManager::chunkRegistered = nullptr;
    ChunkManager::chunkUnregistered = nullptr;
    Global::playerController.reset();
    // The held block goes back to id 0 through its setter, while the handles around it are reset
    // directly.
    Inventory::SetHeldBlock(0);
    Global::uiController.reset();
    Global::characterData.reset();
    Global::fpsDisplay.reset();
}

}  // namespace Cubrix
