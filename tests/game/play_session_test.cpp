// A whole session on a new world: walk, place and remove blocks, quit (which saves), start again on
// the same world and find everything as it was, with no error in the log.
#include <cmath>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "GameSceneRun.h"
#include "blocks/CameraEventsSender.h"
#include "blocks/DefaultVoxelEvents.h"
#include "platform/TempFolder.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "player/Inventory.h"
#include "world/VoxelInfo.h"

namespace Cubrix {
namespace {

constexpr uint16_t kPlacedBlock = 1;  // stone
constexpr float kWalkSpeed = 4.0f;

struct Expectation {
    glm::vec3 position;
    uint16_t block;
};

uint16_t BlockAt(glm::vec3 position) {
    std::optional<VoxelInfo> voxel = Engine::PositionToVoxelInfo(position);
    return voxel ? static_cast<uint16_t>(voxel->GetVoxel().data) : uint16_t{65535};
}

// The engine answers a few ray queries between two look passes; the test's own rays start a new count,
// as a look pass does.
std::optional<VoxelInfo> CastRay(glm::vec3 origin, glm::vec3 direction, float range) {
    Engine::EngineInstance->m_RayCastCallCount = 0;
    return Engine::VoxelRaycast(origin, direction, range, false);
}

class PlaySession : public ::testing::Test {
protected:
    // Stands the player a few blocks above the ground at (x, z), looking straight down.
    static void HoverOver(GameObject& player, float x, float z) {
        std::optional<VoxelInfo> ground = CastRay({x, 60.0f, z}, {0, -1, 0}, 90.0f);
        ASSERT_TRUE(ground);
        player.transform().SetPosition(Engine::VoxelInfoToPosition(*ground) + glm::vec3(0.0f, 3.0f, 0.0f));
        Camera::main()->transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    }

    // Presses a block button as the first-person arm's event does and lets the sender act on it.
    static std::optional<VoxelInfo> Click(Testing::GameSceneRun& game, ButtonTypes button) {
        Transform& eye = Camera::main()->transform();
        std::optional<VoxelInfo> hit = CastRay(eye.position(), eye.forward(), 6.0f);
        Camera::main()->GetComponent<CameraEventsSender>()->OnClickButton(button);
        game.runner.Step();
        return hit;
    }

    Testing::TempFolder folder;
    LogCapture log;
};

TEST_F(PlaySession, PlacedAndRemovedBlocksSurviveARestart) {
    std::vector<Expectation> expected;
    glm::vec3 lastPosition{0.0f};
    {
        Testing::GameSceneRun game("SessionWorld");
        ASSERT_EQ(Global::loadType, Global::LoadType::New);
        ASSERT_TRUE(game.WaitForSpawnArea());
        GameObject& player = game.player();

        // Walk 20 blocks along +z at walking speed; the chunk loader follows.
        const glm::vec3 start = player.transform().position();
        while (player.transform().position().z < start.z + 20.0f) {
            player.transform().SetPosition(player.transform().position() + glm::vec3(0, 0, kWalkSpeed / 60.0f));
            game.runner.Step();
        }
        ASSERT_TRUE(game.WaitForSpawnArea());
        // Voxel centres lie on whole numbers; rays along voxel edges could slip between colliders.
        const float walkedZ = std::round(player.transform().position().z);
        const float columnX = std::round(start.x);

        Inventory::HeldBlock = kPlacedBlock;
        for (int i = 0; i < 10; ++i) {
            HoverOver(player, columnX + static_cast<float>(i), walkedZ);
            game.runner.Step();
            std::optional<VoxelInfo> hit = Click(game, ButtonTypes::add);
            ASSERT_TRUE(hit && hit->adjacentIndex) << "column " << i;
            // A plant is replaced in place; anything else gets the block on its looked-at face.
            const glm::vec3 hitAt = Engine::VoxelInfoToPosition(*hit);
            const glm::vec3 placedAt =
                BlockAt(hitAt) == kPlacedBlock ? hitAt : hit->chunk->VoxelIndexToPosition(*hit->adjacentIndex);
            ASSERT_EQ(BlockAt(placedAt), kPlacedBlock) << "column " << i;
            expected.push_back({placedAt, kPlacedBlock});
        }
        for (int i = 0; i < 5; ++i) {
            HoverOver(player, columnX - 3.0f - static_cast<float>(i), walkedZ);
            game.runner.Step();
            std::optional<VoxelInfo> hit = Click(game, ButtonTypes::delete_);
            ASSERT_TRUE(hit) << "column " << i;
            const glm::vec3 removedAt = Engine::VoxelInfoToPosition(*hit);
            ASSERT_EQ(BlockAt(removedAt), 0) << "column " << i;
            expected.push_back({removedAt, 0});
        }
        game.runner.RunFrames(5);
        lastPosition = player.transform().position();
        game.runner.input().Quit();
        game.runner.Step();
    }

    Testing::GameSceneRun again("SessionWorld");
    EXPECT_EQ(Global::loadType, Global::LoadType::Existed);
    again.player().transform().SetPosition(lastPosition);
    ASSERT_TRUE(again.WaitForSpawnArea());
    for (const Expectation& block : expected) {
        const uint16_t found = BlockAt(block.position);
        // Water next to a removed block flows into the hole; that is the world going on, not a lost edit.
        const bool matches = found == block.block || (block.block == 0 && DefaultVoxelEvents::IsWater(found));
        EXPECT_TRUE(matches) << found << " at " << block.position.x << "," << block.position.y << "," << block.position.z;
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << (log.texts(LogLevel::Error).empty() ? "" : log.texts(LogLevel::Error)[0]);
}

}  // namespace
}  // namespace Cubrix
