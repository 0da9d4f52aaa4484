// Coins lie on the ground of a new world from its seed, about one per 8 x 8 columns; the player who
// walks onto one is paid, and after a restart the taken coin stays gone while the others are back
// in the same spots wherever the ground is as it was (plants and trees grow anew in a chunk that
// was never saved).
#include <algorithm>
#include <filesystem>
#include <vector>

#include <gtest/gtest.h>

#include "GameSceneRun.h"
#include "environment/CoinCollection.h"
#include "environment/CoinController.h"
#include "platform/TempFolder.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "player/PlayerController.h"
#include "shell/UIController.h"
#include "shop/ShopController.h"
#include "world/IntMath.h"
#include "world/Voxel.h"

namespace Cubrix {
namespace {

bool Loaded() { return Global::playerController && Global::playerController->bLoaded; }

std::vector<CoinController*> Coins() {
    std::vector<CoinController*> coins;
    for (GameObject* object : Runtime::Current().LiveObjects())
        if (CoinController* coin = object->GetComponent<CoinController>(); coin && object->isLive()) coins.push_back(coin);
    return coins;
}

std::vector<glm::ivec3> Spots(const std::vector<CoinController*>& coins) {
    std::vector<glm::ivec3> spots;
    for (const CoinController* coin : coins) {
        const glm::vec3 at = coin->transform().position() + glm::vec3(0.0f, 0.5f, 0.0f);
        spots.emplace_back(RoundToInt(at.x), RoundToInt(at.y), RoundToInt(at.z));
    }
    std::sort(spots.begin(), spots.end(), [](glm::ivec3 a, glm::ivec3 b) {
        return std::tie(a.x, a.y, a.z) < std::tie(b.x, b.y, b.z);
    });
    return spots;
}

int FloorDivide(int value, int divisor) { return value >= 0 ? value / divisor : -((-value + divisor - 1) / divisor); }

bool ChunksHaveVoxels(const std::vector<glm::ivec3>& spots) {
    const int side = Engine::ChunkSideLength;
    for (glm::ivec3 spot : spots) {
        const Chunk* chunk = ChunkManager::GetChunkComponent(FloorDivide(spot.x, side), FloorDivide(spot.y, side), FloorDivide(spot.z, side));
        if (!chunk || !chunk->VoxelsDone) return false;
    }
    return true;
}

uint16_t BlockAt(glm::ivec3 voxel) {
    std::optional<VoxelInfo> info = Engine::PositionToVoxelInfo(glm::vec3(voxel));
    return info ? static_cast<uint16_t>(info->GetVoxel().data) : uint16_t{65535};
}

bool IsPlant(uint16_t id) { return id < Engine::Blocks.size() && Engine::Blocks[id] && Engine::Blocks[id]->VPlant; }

// The blocks from under a coin's spot to a tree's height above it.
std::vector<uint16_t> Column(glm::ivec3 spot) {
    std::vector<uint16_t> column;
    for (int dy = -1; dy <= 5; ++dy) column.push_back(BlockAt(spot + glm::ivec3(0, dy, 0)));
    return column;
}

TEST(CoinsInWorld, LaidFromTheSeedPaidOnceAndRememberedAcrossARestart) {
    Testing::TempFolder folder;
    LogCapture log;
    std::vector<glm::ivec3> before;
    std::vector<std::vector<uint16_t>> columns;  // of each spot in `before`
    glm::ivec3 taken{};
    {
        Random::InitState(777);
        Testing::GameSceneRun game("CoinWorld");
        ASSERT_TRUE(game.WaitForSpawnArea());
        ASSERT_TRUE(game.runner.RunUntil(Loaded, 900));
        game.runner.RunFrames(5);
        std::vector<CoinController*> coins = Coins();
        before = Spots(coins);
        for (glm::ivec3 spot : before) columns.push_back(Column(spot));
        // The spawn area is at least 3 x 3 chunks of 16 x 16 columns: 36 squares of 8 x 8.
        ASSERT_GE(before.size(), 30u);
        for (glm::ivec3 spot : before) {
            if (BlockAt(spot) == 65535) continue;  // its chunk left this frame; its coin goes at the next
            EXPECT_TRUE(BlockAt(spot) == 0 || IsPlant(BlockAt(spot))) << "a coin stands in air or in a plant";
            const uint16_t below = BlockAt(spot - glm::ivec3(0, 1, 0));
            EXPECT_TRUE(below != 0 && below != 65535 && Engine::Blocks[below]->VTransparency == Transparency::solid)
                << "on solid ground, not " << below;
        }

        GameObject& player = game.player();
        const glm::vec3 start = player.transform().position();
        CoinController* nearest = *std::min_element(coins.begin(), coins.end(), [&](CoinController* a, CoinController* b) {
            return glm::distance(a->transform().position(), start) < glm::distance(b->transform().position(), start);
        });
        const int value = nearest->m_coinValue;
        const int balance = ShopController::m_instance->m_coins;
        const glm::vec3 coinAt = nearest->transform().position();
        taken = Spots({nearest}).front();
        player.transform().SetPosition(coinAt + glm::vec3(0.0f, 1.0f, 0.0f));
        game.runner.RunFrames(20);
        EXPECT_EQ(ShopController::m_instance->m_coins, balance + value);
        const std::vector<glm::ivec3> left = Spots(Coins());
        EXPECT_TRUE(std::find(left.begin(), left.end(), taken) == left.end()) << "the coin is gone once taken";

        // A block placed beside another coin remeshes its chunk; the coin stays. The one nearest the
        // player (but out of reach) is chosen, whose chunk stays while the player stands here; one at
        // the edge of the streamed area may leave with its chunk.
        glm::ivec3 other = taken;
        const auto distance = [&](glm::ivec3 spot) { return glm::length(glm::vec3(spot - taken)); };
        for (glm::ivec3 spot : before)
            if (std::find(left.begin(), left.end(), spot) != left.end() && distance(spot) >= 3.0f &&
                (other == taken || distance(spot) < distance(other)))
                other = spot;
        ASSERT_NE(other, taken);
        std::optional<VoxelInfo> beside = Engine::PositionToVoxelInfo(glm::vec3(other + glm::ivec3(0, 2, 0)));
        ASSERT_TRUE(beside);
        Voxel::PlaceBlock(*beside, 1, 0);
        game.runner.RunFrames(20);
        // A slow build may still be streaming chunks in around the player: a chunk made again lays
        // its coins again on its columns' ground as it now is, here on the placed block.
        const bool outlives = game.runner.RunUntil([&] {
            const std::vector<glm::ivec3> remeshed = Spots(Coins());
            return std::any_of(remeshed.begin(), remeshed.end(),
                               [&](glm::ivec3 spot) { return spot.x == other.x && spot.z == other.z; });
        }, 3000);
        EXPECT_TRUE(outlives) << "the coin outlives its chunk's new mesh";
        // Its column changed: it is not compared after the restart.
        const auto at = std::find(before.begin(), before.end(), other);
        columns.erase(columns.begin() + (at - before.begin()));
        before.erase(at);
        game.runner.input().Quit();
        game.runner.Step();
    }
    EXPECT_TRUE(std::filesystem::exists(Global::WorldPath() + CoinCollection::FileName));

    // The squares around the taken coin, once the second run has brought their chunks back.
    std::vector<glm::ivec3> expected;
    for (glm::ivec3 spot : before)
        if (spot != taken && std::abs(spot.x - taken.x) <= 40 && std::abs(spot.z - taken.z) <= 40) expected.push_back(spot);
    ASSERT_GE(expected.size(), 8u) << before.size() << " coins, the taken one at " << taken.x << "," << taken.z;
    Testing::GameSceneRun again("CoinWorld");
    ASSERT_TRUE(again.WaitForSpawnArea());
    ASSERT_TRUE(again.runner.RunUntil(Loaded, 900));
    ASSERT_TRUE(again.runner.RunUntil([&] { return ChunksHaveVoxels(expected) && ChunksHaveVoxels({taken}); }, 3000));
    again.runner.RunFrames(2);
    const std::vector<glm::ivec3> after = Spots(Coins());
    int unchanged = 0;
    for (glm::ivec3 spot : expected) {
        const size_t index = static_cast<size_t>(std::find(before.begin(), before.end(), spot) - before.begin());
        if (Column(spot) != columns[index]) continue;
        ++unchanged;
        EXPECT_TRUE(std::find(after.begin(), after.end(), spot) != after.end()) << spot.x << "," << spot.y << "," << spot.z;
    }
    EXPECT_GE(unchanged, 6);
    EXPECT_TRUE(std::find(after.begin(), after.end(), taken) == after.end()) << "the taken coin stays gone";
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << (log.texts(LogLevel::Error).empty() ? "" : log.texts(LogLevel::Error)[0]);
}

}  // namespace
}  // namespace Cubrix
