// Building a first door in the real game scene, with the HUD's add button and a door in hand,
// reaches the "Build a door" goal and pays for it; placing stone does not.
#include <optional>

#include <gtest/gtest.h>

#include "GameSceneRun.h"
#include "platform/TempFolder.h"
#include "platform/core/Random.h"
#include "platform/render/Camera.h"
#include "player/Inventory.h"
#include "player/PlayerController.h"
#include "rewards/FirstGoals.h"
#include "shell/UIController.h"
#include "shop/ShopController.h"
#include "world/VoxelInfo.h"

namespace Cubrix {
namespace {

// Puts down a stone and then an oak door with the HUD's add button, checking the goal and the
// coins after each. Both rounds share one running game, so the stone has to come first: a goal
// already reached by the door would fail the stone's check.
constexpr uint16_t kStone = 1, kOakDoor = 128;

bool Loaded() { return Global::playerController && Global::playerController->bLoaded; }

TEST(FirstDoor, PlacingADoorReachesItsGoal) {
    Testing::TempFolder folder;
    Random::InitState(31);
    Testing::GameSceneRun game("DoorWorld");
    ASSERT_TRUE(game.WaitForSpawnArea());
    ASSERT_TRUE(game.runner.RunUntil(Loaded, 900));
    FirstGoals& goals = *GameObject::Find("Rewards")->GetComponent<FirstGoals>();
    UIController& hud = *Global::uiController;
    hud.OnClickFlyingBtn();
    GameObject& player = game.player();
    float x = 0.0f;
    for (uint16_t held : {kStone, kOakDoor}) {
        Engine::EngineInstance->m_rayCastCallCount = 0;
        // Straight down from y = 60 over a length of 90, so ground is looked for as far as y =
        // -30.
        std::optional<VoxelInfo> ground = Engine::VoxelRaycast({x, 60.0f, 0.0f}, {0, -1, 0}, 90.0f, false);
        ASSERT_TRUE(ground);
        player.transform().SetPosition(Engine::VoxelInfoToPosition(*ground) + glm::vec3(0.0f, 3.0f, 0.0f));
        Camera::main()->transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
        Inventory::SetHeldBlock(held);
        const int coins = ShopController::m_instance->m_coins;
        game.runner.Step();
        // Pressed for one frame, then released; three more frames run before the goal and coins
        // are read.
        hud.AddBlock(true);
        game.runner.Step();
        hud.AddBlock(false);
        game.runner.RunFrames(3);
        EXPECT_EQ(goals.Reached(FirstGoals::Goal::BuildDoor), held == kOakDoor) << held;
        // The count was taken before the press, so stone must leave it unchanged and the door must
        // add exactly m_reward.
        EXPECT_EQ(ShopController::m_instance->m_coins, coins + (held == kOakDoor ? goals.m_reward : 0)) << held;
        // The door goes to the column at x = 4, clear of the stone at x = 0.
        x += 4.0f;
    }
    Inventory::SetHeldBlock(0);
}

}  // namespace
}  // namespace Cubrix
