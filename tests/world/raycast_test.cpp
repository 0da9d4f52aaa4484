/*
 * Casts rays through a one-chunk world and checks which voxel they report, which empty neighbour
 * lies in front of it, and when they report nothing. A block here is two things that must agree:
 * the voxel id in the chunk, which decides how a hit is treated, and a unit box collider, which
 * the ray physically meets. The fixture builds both and sends each ray through one helper. The
 * block definitions and the held-block hooks are static members of Engine, so a test that sets a
 * hook clears it again at its end.
 */
#include <gtest/gtest.h>

#include "WorldTestScene.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "world/ChunkExtension.h"

using namespace Cubrix;
using namespace Cubrix::Testing;

namespace {

enum Block : uint16_t { Air = 0, Stone = 1, IgnoreRay = 2, Glass = 3, Undefined = 9 };

class VoxelRaycastTest : public ::testing::Test {
protected:
    void SetUp() override {
        Layers::SetName(9, "Coin");
        Engine::Blocks[IgnoreRay]->VIgnorRay = true;
        Engine::Blocks[Glass]->VTransparency = Transparency::transparent;
    }

    // A block with a unit cube collider on the chunk object, as the mesh builder's cube colliders are.
    void Put(int x, uint16_t block) {
        // Blocks share y = z = 2, so a ray along that line meets them in order of x. The collider
        // is centred on the whole-number coordinate, so block x spans x - 0.5 to x + 0.5.
        chunk.SetVoxelSimple(x, 2, 2, block, 0);
        chunk.gameObject().AddComponent<BoxCollider>().SetCenter(glm::vec3(x, 2, 2));
    }

    std::optional<VoxelInfo> Cast(glm::vec3 origin, glm::vec3 direction, float range, bool ignoreTransparent = false) {
        // Zeroed before every cast so that no count carries over from an earlier ray into this
        // one.
        scene.engine->m_rayCastCallCount = 0;
        return Engine::VoxelRaycast(origin, direction, range, ignoreTransparent);
    }

    WorldTestScene scene;
    Chunk& chunk = scene.MakeChunk({0, 0, 0});
};

}  // namespace

TEST_F(VoxelRaycastTest, TheHitFaceGivesTheVoxelBehindAndTheVoxelInFront) {
    Put(4, Stone);
    struct Case {
        glm::vec3 origin, direction;
        Index index, adjacent;
    };
    // In the first row the ray comes from x = 10 and meets the face at x = 4.5: the voxel behind
    // it is 4, the one in front is 5. The second row meets the opposite face at 3.5, which turns
    // the neighbour into 3.
    const Case cases[] = {
        {{10, 2, 2}, {-1, 0, 0}, {4, 2, 2}, {5, 2, 2}},
        {{-3, 2, 2}, {1, 0, 0}, {4, 2, 2}, {3, 2, 2}},
        {{4, 9, 2}, {0, -1, 0}, {4, 2, 2}, {4, 3, 2}},
    };
    for (const auto& c : cases) {
        std::optional<VoxelInfo> info = Cast(c.origin, c.direction, 20);
        ASSERT_TRUE(info);
        EXPECT_EQ(info->index, c.index);
        EXPECT_EQ(info->adjacentIndex, c.adjacent);
        EXPECT_EQ(info->chunk.get(), &chunk);
    }
}

TEST_F(VoxelRaycastTest, IgnoreRayBlocksAreCrossedWithAtLeastAQuarterOfTheRangeUsed) {
    Put(2, IgnoreRay);
    Put(4, Stone);
    // The ignore-ray face is 0.1 away; the stone face 2.1. Crossing costs max(0.1, 0.25).
    const std::pair<float, bool> cases[] = {{2.3f, true}, {2.2f, false}};
    for (auto [range, hits] : cases) {
        std::optional<VoxelInfo> info = Cast({1.4f, 2, 2}, {1, 0, 0}, range);
        EXPECT_EQ(static_cast<bool>(info), hits) << range;
        if (info) {
            EXPECT_EQ(info->index, Index(4, 2, 2));
        }
    }
}

TEST_F(VoxelRaycastTest, AThirdIgnoreRayBlockInARowEndsTheRay) {
    Put(2, IgnoreRay);
    Put(4, IgnoreRay);
    Put(6, Stone);
    ASSERT_TRUE(Cast({-3, 2, 2}, {1, 0, 0}, 20));
    // Stone beyond the third block gives the ray something to find, so an empty result can only
    // mean that it stopped early.
    Put(8, Stone);
    // Only the voxel id changes; the collider that Put added at x = 6 stays and now stands for an
    // ignore-ray block.
    chunk.SetVoxelSimple(6, 2, 2, IgnoreRay, 0);
    EXPECT_FALSE(Cast({-3, 2, 2}, {1, 0, 0}, 20));
}

TEST_F(VoxelRaycastTest, TransparentBlocksAreCrossedOnlyWhenAsked) {
    Put(2, Glass);
    Put(4, Stone);
    EXPECT_EQ(Cast({-3, 2, 2}, {1, 0, 0}, 20, false)->index, Index(2, 2, 2));
    EXPECT_EQ(Cast({-3, 2, 2}, {1, 0, 0}, 20, true)->index, Index(4, 2, 2));
}

TEST_F(VoxelRaycastTest, FailuresGiveNone) {
    Put(4, Undefined);
    GameObject& other = GameObject::Create("NotAChunk");
    // Straight ahead of the ray that starts at (0, 2, 0) along z, and away from the chunk's block
    // at x = 4.
    other.transform().SetPosition({0, 2, 8});
    other.AddComponent<BoxCollider>();
    LogCapture log;
    EXPECT_FALSE(Cast({-3, 2, 2}, {1, 0, 0}, 20));  // no definition
    EXPECT_TRUE(log.Contains("Invalid voxel id: 9"));
    EXPECT_FALSE(Cast({0, 2, 0}, {0, 0, 1}, 20));   // not a chunk
    // Five units from x = -3 end at x = 2, short of the block's face at 3.5.
    EXPECT_FALSE(Cast({-3, 2, 2}, {1, 0, 0}, 5));   // out of range
    EXPECT_FALSE(Cast({-3, 2, 2}, {0, 1, 0}, 20));  // nothing there
}

TEST_F(VoxelRaycastTest, ExcludedLayersAreSeenThroughAndCollidersOfChunkCopiesMapToTheChunk) {
    Put(4, Stone);
    GameObject& coin = GameObject::Create("Coin");
    coin.SetLayer(9);
    // Between the ray's start at x = -3 and the stone at 4, so a cast that did not exclude the
    // layer would meet the coin first.
    coin.transform().SetPosition({0, 2, 2});
    coin.AddComponent<BoxCollider>();
    EXPECT_EQ(Cast({-3, 2, 2}, {1, 0, 0}, 20)->index, Index(4, 2, 2));

    // Written without Put: the chunk object gets no collider here, so a hit at this voxel must
    // come from the copy's collider and be led back to the chunk through m_parent.
    chunk.SetVoxelSimple(4, 2, 6, Stone, 0);
    GameObject& copy = GameObject::Create("NoCollideCopy");
    copy.AddComponent<ChunkExtension>().m_parent = &chunk.transform();
    copy.transform().SetPosition({4, 2, 6});
    copy.AddComponent<BoxCollider>();
    std::optional<VoxelInfo> info = Cast({4, 2, 10}, {0, 0, -1}, 20);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->chunk.get(), &chunk);
    EXPECT_EQ(info->index, Index(4, 2, 6));
    EXPECT_EQ(info->adjacentIndex, Index(4, 2, 7));
}

// A held block that goes only into water (a fish): the ray stops at water and at nothing else.
TEST_F(VoxelRaycastTest, HeldWaterOnlyBlockFindsWaterAlone) {
    constexpr uint16_t Water = IgnoreRay;  // water as the shipped set has it: the ray passes it
    Engine::heldBlockSeeksWater = [] { return true; };
    Engine::isWaterBlock = [](uint16_t id) { return id == Water; };
    Put(4, Stone);
    EXPECT_FALSE(Cast({10, 2, 2}, {-1, 0, 0}, 20));
    // Nearer to the ray's start than the stone, so both blocks lie on the path and the hook
    // decides which one is reported.
    Put(6, Water);
    std::optional<VoxelInfo> info = Cast({10, 2, 2}, {-1, 0, 0}, 20);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->index, Index(6, 2, 2));

    Engine::heldBlockSeeksWater = [] { return false; };
    info = Cast({10, 2, 2}, {-1, 0, 0}, 20);  // an ordinary block again passes the ignore-ray water
    ASSERT_TRUE(info);
    EXPECT_EQ(info->index, Index(4, 2, 2));
    // The hooks are static and would otherwise still steer the rays of later tests.
    Engine::heldBlockSeeksWater = nullptr;
    Engine::isWaterBlock = nullptr;
}
