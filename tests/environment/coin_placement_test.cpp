// Coins come and go with the chunks they lie on: a chunk that appears gets the coins of its column
// squares on its ground, one that goes takes them along, and one made again at the same place gets
// them back in the same spots.
#include "environment/CoinPlacement.h"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "environment/CoinController.h"
#include "platform/TempFolder.h"
#include "platform/core/Runtime.h"
#include "world/WorldTestScene.h"

namespace Cubrix {
namespace {

constexpr int kSide = 16;
constexpr int kFloor = 3;  // the ground's top layer in every test chunk

struct CoinWorld {
    Testing::TempFolder folder;
    Testing::WorldTestScene scene{{.sideLength = kSide}};
    GameObject& coinTemplate = GameObject::CreateTemplate("Coin");

    CoinWorld() {
        Engine::WorldSeed = 4711;
        coinTemplate.AddComponent<CoinController>();
    }

    CoinPlacement& MakePlacement() {
        CoinPlacement& placement = GameObject::Create("Coins").AddComponent<CoinPlacement>();
        placement.m_coinTemplate = &coinTemplate;
        return placement;
    }

    // A chunk with a floor of block 1; its voxels are written before the next frame looks at it.
    Chunk& MakeGround(Index at) {
        Chunk& chunk = scene.MakeChunk(at);
        for (int x = 0; x < kSide; ++x)
            for (int z = 0; z < kSide; ++z)
                for (int y = 0; y <= kFloor; ++y) chunk.SetVoxelSimple(x, y, z, 1, 0);
        return chunk;
    }
};

std::vector<glm::vec3> CoinSpots() {
    std::vector<glm::vec3> spots;
    for (GameObject* object : Runtime::Current().LiveObjects())
        if (object->GetComponent<CoinController>()) spots.push_back(object->transform().position());
    std::sort(spots.begin(), spots.end(), [](glm::vec3 a, glm::vec3 b) {
        return std::tie(a.x, a.y, a.z) < std::tie(b.x, b.y, b.z);
    });
    return spots;
}

bool InChunk(glm::vec3 spot, Index chunk) {
    return spot.x >= chunk.x * kSide - 0.5f && spot.x < (chunk.x + 1) * kSide - 0.5f &&
           spot.z >= chunk.z * kSide - 0.5f && spot.z < (chunk.z + 1) * kSide - 0.5f;
}

TEST(CoinPlacement, CoinsFollowTheirChunkInAndOutOfTheWorld) {
    CoinWorld world;
    world.MakePlacement();
    Chunk& first = world.MakeGround(Index(0, 0, 0));
    world.MakeGround(Index(1, 0, 0));
    world.scene.runner.Step();

    const std::vector<glm::vec3> laid = CoinSpots();
    // Two chunks of 16 x 16 columns hold eight squares of 8 x 8, one coin each.
    ASSERT_EQ(laid.size(), 8u);
    for (glm::vec3 spot : laid) EXPECT_FLOAT_EQ(spot.y, kFloor + 0.5f) << "standing on the ground";

    Destroy(&first.gameObject());
    world.scene.runner.Step();
    const std::vector<glm::vec3> left = CoinSpots();
    EXPECT_EQ(left.size(), 4u);
    for (glm::vec3 spot : left) EXPECT_TRUE(InChunk(spot, Index(1, 0, 0))) << "only the remaining chunk's coins stay";

    world.MakeGround(Index(0, 0, 0));
    world.scene.runner.Step();
    EXPECT_EQ(CoinSpots(), laid) << "the chunk made again has its coins in the same spots";
}

TEST(CoinPlacement, ChunksThatWereThereBeforeThePlacementGetCoinsToo) {
    CoinWorld world;
    world.MakeGround(Index(0, 0, 0));
    world.scene.runner.Step();
    ASSERT_TRUE(CoinSpots().empty());
    world.MakePlacement();
    world.scene.runner.Step();
    EXPECT_EQ(CoinSpots().size(), 4u);
}

TEST(CoinPlacement, ACollectedCoinIsNotLaidAgainWhenItsChunkReturns) {
    CoinWorld world;
    CoinPlacement& placement = world.MakePlacement();
    Chunk& chunk = world.MakeGround(Index(0, 0, 0));
    world.scene.runner.Step();
    std::vector<GameObject*> coins = placement.PlacedCoins();
    ASSERT_EQ(coins.size(), 4u);
    const glm::vec3 taken = coins.front()->transform().position();
    coins.front()->GetComponent<CoinController>()->m_onCollected();
    Destroy(coins.front());
    Destroy(&chunk.gameObject());
    world.scene.runner.Step();
    EXPECT_TRUE(placement.PlacedCoins().empty());

    world.MakeGround(Index(0, 0, 0));
    world.scene.runner.Step();
    const std::vector<glm::vec3> back = CoinSpots();
    EXPECT_EQ(back.size(), 3u);
    EXPECT_TRUE(std::find(back.begin(), back.end(), taken) == back.end());
}

}  // namespace
}  // namespace Cubrix
