// Creatures placed from their blocks in the real game scene come back after a restart: a cow and a
// parrot through the HUD's add button, a clownfish through the block-placing operation.
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "GameSceneRun.h"
#include "creatures/CharacterAI.h"
#include "platform/TempFolder.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/render/Camera.h"
#include "player/CharacterData.h"
#include "player/Inventory.h"
#include "player/PlayerController.h"
#include "shell/UIController.h"
#include "world/Voxel.h"
#include "world/VoxelInfo.h"

namespace Cubrix {
namespace {

constexpr uint16_t Cow = 900, Parrot = 903, Clownfish = 905;

// Casts straight down from y = 60 over 90 units, as far as y = -30. The engine's ray count is
// zeroed first, and the result is empty when no block is met, so callers check it.
std::optional<VoxelInfo> Ground(float x, float z) {
    Engine::EngineInstance->m_rayCastCallCount = 0;
    return Engine::VoxelRaycast({x, 60.0f, z}, {0, -1, 0}, 90.0f, false);
}

bool Loaded() { return Global::playerController && Global::playerController->bLoaded; }

// Plain copies, so they outlive the first game and its creatures.
struct Stored {
    uint16_t id;
    glm::vec3 position;
};

// Keeps the order of m_data and skips empty references; the comparison after the restart pairs
// entries by index.
std::vector<Stored> Creatures() {
    std::vector<Stored> found;
    for (const Ref<CharacterAI>& creature : Global::characterData->m_data)
        if (creature) found.push_back({creature->voxelID, creature->transform().position()});
    return found;
}

TEST(CreaturesRestart, PlacedCreaturesComeBackWhereTheyWere) {
    Testing::TempFolder folder;
    LogCapture log;
    std::vector<Stored> saved;
    {
        Random::InitState(4242);
        Testing::GameSceneRun game("CreatureWorld");
        ASSERT_TRUE(game.WaitForSpawnArea());
        ASSERT_TRUE(game.runner.RunUntil(Loaded, 900));
        GameObject& player = game.player();
        UIController& hud = *Global::uiController;
        // Flying keeps the player hovering where each pass of the loop puts it.
        hud.OnClickFlyingBtn();
        for (auto [id, x] : {std::pair{Cow, 0.0f}, std::pair{Parrot, 3.0f}}) {
            std::optional<VoxelInfo> ground = Ground(x, 0.0f);
            ASSERT_TRUE(ground);
            player.transform().SetPosition(Engine::VoxelInfoToPosition(*ground) + glm::vec3(0.0f, 3.0f, 0.0f));
            // A pitch of 90 degrees looks straight down, so the add button aims at the ground
            // block three units below.
            Camera::main()->transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
            Inventory::SetHeldBlock(id);
            // One frame with the new position, view and held block comes before the press, and
            // another separates press from release.
            game.runner.Step();
            hud.AddBlock(true);
            game.runner.Step();
            hud.AddBlock(false);
            game.runner.RunFrames(3);
            ASSERT_EQ(Creatures().size(), id == Cow ? 1u : 2u) << id;
        }
        std::optional<VoxelInfo> ground = Ground(-3.0f, 0.0f);
        // The ray yields the solid block; adjacentIndex is the cell in front of the face it met,
        // where the clownfish goes.
        ASSERT_TRUE(ground && ground->adjacentIndex);
        VoxelInfo above(*ground->adjacentIndex, ground->chunk);
        Voxel::PlaceBlock(above, Clownfish, 0);
        // No frame has run since PlaceBlock, so the creature is registered within that call.
        ASSERT_EQ(Creatures().size(), 3u);
        game.runner.RunFrames(30);
        // Taken after the creatures had 30 frames to move, just before the quitting step.
        saved = Creatures();
        game.runner.input().Quit();
        game.runner.Step();
    }

    Testing::GameSceneRun again("CreatureWorld");
    ASSERT_TRUE(again.runner.RunUntil(Loaded, 900));
    // Read as soon as loading is done, before the creatures can wander far from their restored
    // places.
    const std::vector<Stored> loaded = Creatures();
    // Equal sizes make the indexing below valid.
    ASSERT_EQ(loaded.size(), saved.size());
    for (size_t i = 0; i < saved.size(); ++i) {
        SCOPED_TRACE(saved[i].id);
        EXPECT_EQ(loaded[i].id, saved[i].id);
        EXPECT_LT(glm::distance(loaded[i].position, saved[i].position), 0.1f);
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << (log.texts(LogLevel::Error).empty() ? "" : log.texts(LogLevel::Error)[0]);
    // The held block was last set to Parrot through a static call, so it is cleared for later
    // tests in the same process.
    Inventory::SetHeldBlock(0);
}

}  // namespace
}  // namespace Cubrix
