// A door opened with the toggle button is still open after the world is saved and loaded again.
#include <optional>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "GameSceneRun.h"
#include "platform/TempFolder.h"
#include "platform/core/Random.h"
#include "platform/render/Camera.h"
#include "player/PlayerController.h"
#include "rewards/DailyQuests.h"
#include "shell/UIController.h"
#include "world/Voxel.h"
#include "world/VoxelInfo.h"

namespace Cubrix {
namespace {

// Plays one world twice inside the same temporary folder. The first run places a closed door,
// opens it through the HUD's toggle and quits; the second loads the world by the same name and
// reads the voxel at the remembered position. The folder and doorAt are declared outside the first
// run's block, so both outlive it.
constexpr uint32_t kSeedState = 20270104;
constexpr uint16_t kOakDoor = 128;
constexpr uint16_t kOakDoorOpen = 129;

bool Loaded() { return Global::playerController && Global::playerController->bLoaded; }

uint16_t BlockAt(glm::vec3 position) {
    std::optional<VoxelInfo> voxel = Engine::PositionToVoxelInfo(position);
    // A position without a voxel gives 65535, which equals neither door id, so a missing chunk
    // cannot pass for a door.
    return voxel ? static_cast<uint16_t>(voxel->GetVoxel().data) : uint16_t{65535};
}

TEST(DoorReload, AnOpenedDoorIsOpenAfterReloading) {
    Testing::TempFolder folder;
    glm::vec3 doorAt{0.0f};
    {
        Random::InitState(kSeedState);
        Testing::GameSceneRun game("DoorWorld");
        ASSERT_TRUE(game.WaitForSpawnArea());
        ASSERT_TRUE(game.runner.RunUntil(Loaded, 900));
        if (DailyQuests* quests = DailyQuests::m_instance.get()) quests->ClaimDailyReward(1);
        UIController& hud = *Global::uiController;
        hud.OnClickFlyingBtn();
        game.runner.RunFrames(10);
        // The chunks around where the player stands now are built before anything is placed in them.
        ASSERT_TRUE(game.WaitForSpawnArea());

        Transform& eye = Camera::main()->transform();
        std::optional<VoxelInfo> door = Engine::PositionToVoxelInfo(eye.position() + glm::vec3(0.0f, -1.0f, 2.0f));
        ASSERT_TRUE(door);
        Voxel::PlaceBlock(*door, kOakDoor, 1);
        // Read back from the voxel, so the aim and the later lookups use its own position, not the
        // eye's unrounded offset.
        doorAt = Engine::VoxelInfoToPosition(*door);
        eye.SetRotation(glm::quatLookAtLH(glm::normalize(doorAt - eye.position()), {0, 1, 0}));
        ASSERT_TRUE(game.PressWhileLookingAt(
            doorAt, [&hud] { hud.OnClickToggle(); }, [&] { return BlockAt(doorAt) == kOakDoorOpen; }))
            << "the door never opened";
        game.runner.input().Quit();
        // The quit request gets a frame to be handled before the closing brace destroys this run.
        game.runner.Step();
    }
    Testing::GameSceneRun again("DoorWorld");
    ASSERT_TRUE(again.WaitForSpawnArea());
    ASSERT_TRUE(again.runner.RunUntil(Loaded, 900));
    // Without the door's chunk, BlockAt would return 65535 and the check below would fail.
    ASSERT_TRUE(again.WaitForSpawnArea());
    EXPECT_EQ(BlockAt(doorAt), kOakDoorOpen);
}

}  // namespace
}  // namespace Cubrix
