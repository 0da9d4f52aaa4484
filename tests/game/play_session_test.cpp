// A whole session on a new world, played through the HUD: fly up and along 20 blocks with the arrow
// and jump buttons, pick stone in the shop, place and remove blocks with the block buttons, fly up
// again and quit (which saves), start again on the same world and find every edit, and the player
// still flying where it was, with no error in the log.
#include <cmath>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "GameSceneRun.h"
#include "blocks/CameraEventsSender.h"
#include "blocks/DefaultVoxelEvents.h"
#include "platform/TempFolder.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleBurst.h"
#include "player/Inventory.h"
#include "player/PlayerController.h"
#include "platform/ui/Button.h"
#include "shell/UIController.h"
#include "shop/ShopController.h"
#include "world/VoxelInfo.h"

namespace Cubrix {
namespace {

constexpr uint16_t kPlacedBlock = 1;  // stone
constexpr uint32_t kWorldSeedState = 20240611;
constexpr float kCruiseHeight = 55.0f;  // above every hill and tree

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
    Engine::EngineInstance->m_rayCastCallCount = 0;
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

    // Taps one of the HUD's block buttons; the arm's swing event makes the sender act on the looked-at
    // block. Returns what the camera looked at before the tap.
    static std::optional<VoxelInfo> Tap(Testing::GameSceneRun& game, void (UIController::*button)(bool)) {
        Transform& eye = Camera::main()->transform();
        std::optional<VoxelInfo> hit = CastRay(eye.position(), eye.forward(), PlayerRig::LookRange);
        (Global::uiController.get()->*button)(true);
        game.runner.Step();
        (Global::uiController.get()->*button)(false);
        game.runner.RunFrames(3);
        return hit;
    }
    // The bits of a broken block fly from where it was, in its texture, for the burst's lifetime,
    // and then the effect goes away.
    static void ExpectBreakEffectThroughItsLifetime(Testing::GameSceneRun& game, glm::vec3 blockAt) {
        game.runner.RunFrames(3);  // with the tap's own frames, 0.1 s after the block went
        std::vector<ParticleBurst*> bursts = ParticleBurst::all();
        ASSERT_EQ(bursts.size(), 1u);
        const ParticleBurst& burst = *bursts.front();
        ASSERT_TRUE(burst.isPlaying());
        EXPECT_LT(glm::distance(burst.transform().position(), blockAt), 1e-3f);
        EXPECT_TRUE(burst.texture);
        EXPECT_LT(burst.uvRect.z, 1.0f) << "one tile of the atlas, not all of it";
        game.runner.RunFrames(static_cast<int>(burst.lifetime * 60.0f) - 12);
        EXPECT_TRUE(burst.isPlaying()) << "still flying near the end of its lifetime";
        game.runner.RunFrames(60);
        EXPECT_TRUE(ParticleBurst::all().empty());
    }
    static bool Loaded() { return Global::playerController && Global::playerController->bLoaded; }

    Testing::TempFolder folder;
    LogCapture log;
};

TEST_F(PlaySession, PlacedAndRemovedBlocksSurviveARestart) {
    std::vector<Expectation> expected;
    glm::vec3 lastPosition{0.0f};
    {
        Random::InitState(kWorldSeedState);
        Testing::GameSceneRun game("SessionWorld");
        ASSERT_EQ(Global::loadType, Global::LoadType::New);
        ASSERT_TRUE(game.WaitForSpawnArea());
        ASSERT_TRUE(game.runner.RunUntil(Loaded, 900));
        GameObject& player = game.player();
        UIController& hud = *Global::uiController;

        // Fly up with the jump button, then 20 blocks along the view with the up arrow.
        hud.OnClickFlyingBtn();
        hud.OnJump(true);
        ASSERT_TRUE(game.runner.RunUntil([&] { return player.transform().position().y > kCruiseHeight; }, 1200));
        hud.OnJump(false);
        const glm::vec3 start = player.transform().position();
        hud.MoveArrowUp(true);
        ASSERT_TRUE(game.runner.RunUntil(
            [&] { return glm::distance(player.transform().position(), start) >= 20.0f; }, 600));
        hud.MoveArrowUp(false);
        ASSERT_TRUE(game.WaitForSpawnArea());
        // Voxel centres lie on whole numbers; rays along voxel edges could slip between colliders.
        const float walkedZ = std::round(player.transform().position().z);
        const float columnX = std::round(start.x);

        // Stone is picked in the shop, which closes again and leaves it in the hand.
        hud.OnClickShopMenu();
        ASSERT_TRUE(ShopController::m_instance && ShopController::m_instance->IsMenuOpen());
        Transform* stone = ShopController::m_instance->transform().Find(
            "MenuPanel/Tab_0/ScrollView/Blocks_Grid/Btn_Block_" + std::to_string(kPlacedBlock));
        ASSERT_NE(stone, nullptr);
        stone->gameObject().GetComponent<Button>()->onClick.Invoke();
        game.runner.Step();
        ASSERT_EQ(Inventory::HeldBlock(), kPlacedBlock);
        ASSERT_FALSE(ShopController::m_instance->IsMenuOpen());
        for (int i = 0; i < 10; ++i) {
            HoverOver(player, columnX + static_cast<float>(i), walkedZ);
            game.runner.Step();
            std::optional<VoxelInfo> hit = Tap(game, &UIController::AddBlock);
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
            std::optional<VoxelInfo> hit = Tap(game, &UIController::RemoveBlock);
            ASSERT_TRUE(hit) << "column " << i;
            const glm::vec3 removedAt = Engine::VoxelInfoToPosition(*hit);
            ASSERT_EQ(BlockAt(removedAt), 0) << "column " << i;
            expected.push_back({removedAt, 0});
            if (i == 0) ExpectBreakEffectThroughItsLifetime(game, removedAt);
        }
        hud.OnJump(true);
        game.runner.RunFrames(45);
        hud.OnJump(false);
        game.runner.RunFrames(5);
        lastPosition = player.transform().position();
        game.runner.input().Quit();
        game.runner.Step();
    }

    Testing::GameSceneRun again("SessionWorld");
    EXPECT_EQ(Global::loadType, Global::LoadType::Existed);
    const glm::vec3 spawn = again.player().transform().position();
    ASSERT_TRUE(again.runner.RunUntil([&] { return again.player().transform().position() != spawn; }, 120));
    // The file keeps tenths of a unit, cut toward zero.
    const glm::vec3 savedAt = glm::trunc(lastPosition * 10.0f) / 10.0f;
    EXPECT_LT(glm::distance(again.player().transform().position(), savedAt), 1e-3f);
    ASSERT_TRUE(again.runner.RunUntil(Loaded, 900));
    again.runner.RunFrames(30);
    EXPECT_TRUE(Global::playerController->bCanFly);
    EXPECT_LT(glm::distance(again.player().transform().position(), savedAt), 1e-3f)
        << "the player flies on from where it was saved";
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
