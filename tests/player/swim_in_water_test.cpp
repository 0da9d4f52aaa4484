/*
 * Lets real water blocks, not direct Swim calls, make the player swim. The fixture fills a chunk
 * with water over a mesh floor and drops a player rig into it. The test measures sinking and
 * rising, then empties the chunk and expects the swimming to end and the player to land on the
 * floor.
 */
#include <gtest/gtest.h>

#include "../world/WorldTestScene.h"
#include "PlayerTestScene.h"
#include "blocks/VoxelWaterEvents.h"
#include "platform/physics/Physics.h"

namespace Cubrix::Testing {
namespace {

constexpr uint16_t kWater = 1;

// A pool of water blocks filling chunk (0, 0, 0) up to voxel row 10, on a floor under row 0.
struct SwimInWaterTest : ::testing::Test {
    SwimInWaterTest() {
        Global::SetDataPath(folder.path());
        Global::SetWorldName("PoolWorld");
        Global::loadType = Global::LoadType::Existed;
        // Without a collider the player can sink into the water blocks instead of standing on
        // them.
        world.blocks[kWater]->GetComponent<Voxel>()->VColliderType = ColliderType::none;
        world.GiveBehaviour<VoxelWaterEvents>(kWater);
        chunk = &world.MakeChunk({0, 0, 0});
        for (int x = 0; x < 16; ++x)
            for (int y = 0; y <= 10; ++y)
                for (int z = 0; z < 16; ++z) chunk->SetVoxelSimple(x, y, z, kWater, 0);
        test::TriangleSoup soup;
        // The floor's top is at y = -0.5, which is where the player has to stand at the end.
        soup.AddBox({-8.0f, -1.5f, -8.0f}, {24.0f, -0.5f, 24.0f});
        test::AddMeshObject("PoolFloor", soup);
        rig = BuildPlayerRig({8.0f, 9.0f, 8.0f});
    }
    ~SwimInWaterTest() override { ForgetDataFolder(); }

    float Y() const { return rig.player->transform().position().y; }

    // Declared first and so destroyed last, which keeps the folder in place while the world and
    // the rig are torn down.
    TempFolder folder;
    WorldTestScene world;
    Chunk* chunk = nullptr;
    PlayerRig rig;
};

TEST_F(SwimInWaterTest, WaterBlocksMakeThePlayerSwimAndLeavingThemEndsIt) {
    ASSERT_TRUE(rig.FinishLoading(world.runner));
    world.runner.RunFrames(30, kFrame);  // past the start phase
    ASSERT_TRUE(rig.player->bSwim);
    EXPECT_TRUE(rig.waterEffect->activeSelf());
    float before = Y();
    world.runner.RunFrames(60, kFrame);
    EXPECT_NEAR(Y() - before, Physics::gravity.y / 10.0f, 0.03f);

    rig.player->canJump = true;
    before = Y();
    world.runner.RunFrames(60, kFrame);
    EXPECT_NEAR(Y() - before, rig.player->jumpSpeed / 3.0f, 0.03f);
    rig.player->canJump = false;

    for (int x = 0; x < 16; ++x)
        for (int y = 0; y <= 10; ++y)
            for (int z = 0; z < 16; ++z) chunk->SetVoxelSimple(x, y, z, 0, 0);
    // A third of a second is just enough for the swim state to run out after the last water
    // contact.
    world.runner.RunFrames(20, kFrame);
    EXPECT_FALSE(rig.player->bSwim);
    EXPECT_FALSE(rig.waterEffect->activeSelf());
    world.runner.RunUntil([&] { return rig.capsule->isGrounded(); }, 300, kFrame);
    EXPECT_NEAR(Y(), -0.5f, 0.05f);
}

}  // namespace
}  // namespace Cubrix::Testing
