/*
 * Drives the chunk spawning of ChunkManager in small test worlds and checks which chunks it makes,
 * links, meshes and removes. A test builds a scene, requests an area around an origin and steps
 * frames until the manager reports Done, then reads the results. The chunk registry and the update
 * queue are static, so the checks reach them without the scene, while budget and request state sit
 * on the scene's manager. Removal needs at least one more frame after a sequence ends, which is
 * why several tests step once before looking.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "WorldTestScene.h"
#include "world/ChunkDataFiles.h"

using namespace Cubrix;
using namespace Cubrix::Testing;

namespace {

// The lambda captures by value because it leaves this function inside the returned options;
// references to the parameters would dangle by the time it runs.
SceneOptions SmallChunks(int spawnDistance, float heightRange, int targetFps = 60) {
    return {.blockCount = 2, .sideLength = 4, .materials = 1, .setup = [=](WorldSetup& s) {
                s.engine.settings.chunkSpawnDistance = spawnDistance;
                s.engine.settings.heightRange = heightRange;
                s.engine.settings.targetFPS = targetFps;
            }};
}

bool Queued(const Chunk* chunk) {
    const auto& queue = ChunkManager::ChunkUpdateQueue;
    return std::find(queue.begin(), queue.end(), chunk) != queue.end();
}

// A cell the sequence visited as an area cell went through (or is still in) the update queue;
// neighbours made only for linking stay Fresh and unqueued.
bool Visited(int x, int y, int z) {
    // A cell with no chunk counts as not visited, so callers can probe positions outside the area
    // without a null check.
    const Chunk* chunk = ChunkManager::GetChunkComponent(x, y, z);
    return chunk && (!chunk->Fresh || Queued(chunk));
}

// The limit of 10000 keeps a sequence that never finishes from hanging the test. A failed ASSERT
// returns from this helper only, so the calling test still runs its remaining checks.
void RunSequence(WorldTestScene& scene, Index origin) {
    ChunkManager::SpawnChunks(origin);
    ASSERT_TRUE(scene.runner.RunUntil([&] { return scene.manager->Done; }, 10000));
}

}  // namespace

TEST(ChunkManager, TheAreaIsADiamondCutToTheRingAndTheHeightBand) {
    const int range = 4;
    WorldTestScene scene(SmallChunks(range, 1.5f));
    RunSequence(scene, {10, 0, -3});
    // The loops go one cell past the range on each side, so cells that must stay unvisited are
    // checked as well as those inside.
    for (int dx = -range - 1; dx <= range + 1; ++dx) {
        for (int y = -3; y <= 3; ++y) {
            for (int dz = -range - 1; dz <= range + 1; ++dz) {
                // With range 4 the cut is 4 * 1.3 = 5.2, so an offset whose |dx| + |dz| is 5 is in
                // and one with 6 is out. A height range of 1.5 gives the layers -1 to 1.
                const bool inArea = std::abs(dx) <= range && std::abs(dz) <= range && y >= -1 && y <= 1 &&
                                    range * 1.3f > static_cast<float>(std::abs(dx) + std::abs(dz));
                EXPECT_EQ(Visited(10 + dx, y, -3 + dz), inArea) << dx << "," << y << "," << dz;
            }
        }
    }
    // Offset (3, 2) sums to 5 and passes the cut of 5.2; (4, 2) sums to 6 and fails, though both
    // coordinates are within the range.
    EXPECT_TRUE(Visited(10 + 3, 0, -3 + 2));
    EXPECT_FALSE(Visited(10 + 4, 0, -3 + 2));
    EXPECT_NE(ChunkManager::GetChunkComponent(10, 2, -3), nullptr);  // made as a neighbour only
}

TEST(ChunkManager, EveryAreaChunkIsLinkedToItsSixNeighbours) {
    WorldTestScene scene(SmallChunks(2, 0.5f));
    RunSequence(scene, {0, 0, 0});
    Chunk* center = ChunkManager::GetChunkComponent(0, 0, 0);
    ASSERT_NE(center, nullptr);
    for (int d = 0; d < DirectionCount; ++d) {
        const Index expected = *Index(0, 0, 0).GetAdjacentIndex(static_cast<Direction>(d));
        // Asserted before the next line dereferences the slot, so a missing link fails the test
        // instead of crashing it.
        ASSERT_TRUE(center->m_neighborChunks[d]);
        EXPECT_EQ(center->m_neighborChunks[d]->ChunkIndex, expected);
    }
}

TEST(ChunkManager, ChunksOutsideTheNewAreaAreRemoved) {
    WorldTestScene scene(SmallChunks(2, 1.5f));
    struct Case {
        Index chunk;
        bool removed;
    };
    // Two chunks miss the height band and two lie beyond range 2 on one axis. (2, 0, 2) is kept
    // although its sum of 4 exceeds 2 * 1.3 = 2.6: removal goes by the range on each axis, not by
    // the diamond used for spawning.
    const Case cases[] = {
        {{0, 5, 0}, true},  {{0, -2, 0}, true}, {{4, 0, 0}, true}, {{0, 0, -3}, true},
        {{0, -1, 0}, false}, {{1, 1, 1}, false}, {{2, 0, 2}, false},
    };
    for (const auto& c : cases) scene.MakeChunk(c.chunk);
    RunSequence(scene, {0, 0, 0});
    // The sequence flags chunks for removal; the extra frame lets the flagged ones be destroyed.
    scene.runner.Step();
    for (const auto& c : cases)
        EXPECT_EQ(ChunkManager::GetChunkComponent(c.chunk) == nullptr, c.removed) << c.chunk.ToString();
}

TEST(ChunkManager, ChunksAtOrAboveZeroAreNeverTooLow) {
    WorldTestScene scene(SmallChunks(1, 0.5f));
    scene.MakeChunk({0, 0, 0});
    scene.MakeChunk({0, 2, 0});
    // Around y = 5 with a height range of 0.5, layers 0 and 2 are far below the band, yet they
    // stay. Being below the band costs a chunk its place only under zero, as with layer -2 in the
    // test above.
    RunSequence(scene, {0, 5, 0});
    scene.runner.Step();
    EXPECT_NE(ChunkManager::GetChunkComponent(0, 0, 0), nullptr);
    EXPECT_NE(ChunkManager::GetChunkComponent(0, 2, 0), nullptr);
}

TEST(ChunkManager, RangeZeroVisitsOnlyTheOriginAndSpawnsNothing) {
    WorldTestScene scene(SmallChunks(0, 1.0f));
    RunSequence(scene, {0, 0, 0});
    // The cut asks for 0 * 1.3 > 0, which is false even at the origin, so no chunk is made.
    EXPECT_TRUE(ChunkManager::Chunks.empty());
    EXPECT_FALSE(ChunkManager::SpawningChunks);
}

TEST(ChunkManager, ARequestWhileRunningRestartsAtTheNewestOriginNextFrame) {
    // A tiny budget makes the sequence yield after nearly every step.
    WorldTestScene scene(SmallChunks(6, 0.5f, 1000000));
    ChunkManager::SpawnChunks(0, 0, 0);
    scene.runner.Step();
    // The rest of the test needs a sequence that is still running, so it stops here if the first
    // frame finished the work.
    ASSERT_FALSE(scene.manager->Done);
    scene.MakeChunk({40, 0, 40});  // outside the second area: on the removal list of the second sequence

    // A request during a sequence raises the stop flag and empties the update queue at once, but
    // the new area waits for a later frame.
    ChunkManager::SpawnChunks(Index(30, 0, 0));
    EXPECT_TRUE(ChunkManager::StopSpawning);
    EXPECT_EQ(scene.manager->SpawnQueue, 1);
    EXPECT_TRUE(ChunkManager::ChunkUpdateQueue.empty());
    // A further request replaces the waiting origin instead of lining up behind it, so the area
    // around x = 30 is never built.
    ChunkManager::SpawnChunks(Index(60, 0, 0));
    EXPECT_EQ(scene.manager->LastRequest, Index(60, 0, 0));

    scene.runner.Step();  // the first sequence stops at its next check
    EXPECT_TRUE(scene.manager->Done);
    EXPECT_FALSE(ChunkManager::StopSpawning);
    scene.runner.Step();  // and the newest request starts
    EXPECT_FALSE(scene.manager->Done);
    EXPECT_EQ(scene.manager->SpawnQueue, 0);
    ASSERT_TRUE(scene.runner.RunUntil([&] { return scene.manager->Done; }, 100000));
    EXPECT_TRUE(Visited(60, 0, 0));
    EXPECT_FALSE(Visited(30, 0, 0));
    // Gives the flagged chunks a frame to go: the stray one at (40, 0, 40) and what the stopped
    // first sequence left around the origin.
    scene.runner.Step();
    EXPECT_EQ(ChunkManager::GetChunkComponent(40, 0, 40), nullptr);
    EXPECT_EQ(ChunkManager::GetChunkComponent(0, 0, 0), nullptr);
}

TEST(ChunkManager, AChunkFlaggedByAnEarlierSequenceIsKeptWhenInsideAgain) {
    WorldTestScene scene(SmallChunks(2, 0.5f));
    RunSequence(scene, {0, 0, 0});
    Chunk* kept = ChunkManager::GetChunkComponent(1, 0, 0);
    ASSERT_NE(kept, nullptr);
    // Saving holds flagged chunks back, as the per-frame save limit does.
    Engine::SaveVoxelData = true;
    ChunkDataFiles::SavingChunks = true;
    // Moves the area away so that the chunk is flagged, but the save in progress keeps it alive
    // until the area returns and clears the flag.
    RunSequence(scene, {20, 0, 0});
    EXPECT_TRUE(kept->FlaggedToRemove);
    RunSequence(scene, {0, 0, 0});
    EXPECT_FALSE(kept->FlaggedToRemove);
    ChunkDataFiles::SavingChunks = false;
    scene.runner.RunFrames(3);
    // Comparing with the old pointer shows that the chunk itself survived and was not replaced at
    // the same index.
    EXPECT_EQ(ChunkManager::GetChunkComponent(1, 0, 0), kept);
}

TEST(ChunkManager, TheUpdateQueueHoldsEachChunkOnceAndSkipsEmptyChunksWhenMeshing) {
    WorldTestScene scene(SmallChunks(1, 0.5f));
    Chunk& chunk = scene.MakeChunk({0, 0, 0});
    ChunkManager::ChunkUpdateQueue.clear();
    ChunkManager::AddChunkToUpdateQueue(chunk);
    ChunkManager::AddChunkToUpdateQueue(chunk);
    EXPECT_EQ(ChunkManager::ChunkUpdateQueue.size(), 1u);
    chunk.Empty = true;
    // An Empty chunk still leaves the queue and loses Fresh, so it does not hold up a sequence
    // waiting for the queue to drain.
    scene.manager->ProcessChunkQueue();
    EXPECT_TRUE(ChunkManager::ChunkUpdateQueue.empty());
    EXPECT_FALSE(chunk.Fresh);
}

TEST(ChunkManager, EveryAreaChunkIsThroughTheQueueWhenASequenceEnds) {
    WorldTestScene scene(SmallChunks(3, 0.5f));
    RunSequence(scene, {0, 0, 0});
    EXPECT_TRUE(ChunkManager::ChunkUpdateQueue.empty());
    // The cut is 3 * 1.3 = 3.9, so the 25 cells with |x| + |z| up to 3 are checked. The others are
    // skipped because chunks made just as neighbours may stay Fresh.
    for (int x = -3; x <= 3; ++x)
        for (int z = -3; z <= 3; ++z)
            if (3 * 1.3f > static_cast<float>(std::abs(x) + std::abs(z))) {
                EXPECT_FALSE(ChunkManager::GetChunkComponent(x, 0, z)->Fresh) << x << ",0," << z;
            }
}

TEST(ChunkManager, ChunksQueuedBetweenSequencesAreProcessedInTheNextFrame) {
    WorldTestScene scene(SmallChunks(1, 0.5f));
    RunSequence(scene, {0, 0, 0});
    Chunk& late = scene.MakeChunk({40, 0, 0});
    ChunkManager::AddChunkToUpdateQueue(late);
    scene.runner.Step();
    EXPECT_FALSE(Queued(&late));
    EXPECT_FALSE(late.Fresh);
}

TEST(ChunkManager, TheBudgetGrowsDuringASequenceAndReturnsToTheDefault) {
    WorldTestScene scene(SmallChunks(3, 0.5f, 30));
    EXPECT_FLOAT_EQ(scene.manager->defaultFrameDuration, 1.0f / 30.0f);
    // These frames of 0.1 seconds run before any request. The budget climbs from 1/30 to 1.8 times
    // that, 0.06, and the upper bound allows one growth step of 0.1 / 55 past it.
    scene.runner.RunFrames(200, 0.1f);
    EXPECT_LE(scene.manager->targetFrameDuration, scene.manager->defaultFrameDuration * 1.8f + 0.1f / 55.0f);
    EXPECT_GE(scene.manager->targetFrameDuration, scene.manager->defaultFrameDuration * 1.8f);
    RunSequence(scene, {0, 0, 0});
    EXPECT_FLOAT_EQ(scene.manager->targetFrameDuration, scene.manager->defaultFrameDuration);
}

// A loading bar follows it: nothing before the first sequence, below full while chunks are made
// and meshed, and full exactly when the spawn area is meshed.
TEST(ChunkManager, SpawnAreaProgressIsFullExactlyWhenTheAreaIsMeshed) {
    WorldTestScene scene(SmallChunks(3, 0.5f));
    scene.runner.Step();
    EXPECT_FLOAT_EQ(ChunkManager::SpawnAreaProgress(), 0.0f);
    ChunkManager::SpawnChunks(Index(0, 0, 0));
    // The loop ends on a meshed area or after 10000 frames; the assertion after it tells the two
    // apart.
    for (int frame = 0; frame < 10000 && !ChunkManager::SpawnAreaMeshed(); ++frame) {
        const float progress = ChunkManager::SpawnAreaProgress();
        ASSERT_GE(progress, 0.0f);
        ASSERT_LT(progress, 1.0f) << "frame " << frame;
        scene.runner.Step();
    }
    ASSERT_TRUE(ChunkManager::SpawnAreaMeshed());
    EXPECT_FLOAT_EQ(ChunkManager::SpawnAreaProgress(), 1.0f);

    // One chunk still to mesh after every cell was visited: most of the bar, not all of it.
    ChunkManager::AddChunkToUpdateQueue(scene.MakeChunk({40, 0, 0}));
    // The added chunk lies far outside the area, so the drop below 1 comes from the queue not
    // being empty.
    const float progress = ChunkManager::SpawnAreaProgress();
    EXPECT_GT(progress, 0.6f);
    EXPECT_LT(progress, 1.0f);
    scene.runner.Step();
    EXPECT_FLOAT_EQ(ChunkManager::SpawnAreaProgress(), 1.0f);
}

TEST(ChunkManager, RegistryKeysAreIndexTexts) {
    WorldTestScene scene(SmallChunks(1, 0.5f));
    Chunk& chunk = scene.MakeChunk({-1, 0, 12});
    ASSERT_EQ(ChunkManager::Chunks.count("-1,0,12"), 1u);
    EXPECT_EQ(ChunkManager::GetChunk(-1, 0, 12), &chunk.gameObject());
    // Spawning at an occupied index returns the existing object, while a free index gets a new
    // chunk that is queued at once.
    EXPECT_EQ(ChunkManager::SpawnChunk(-1, 0, 12), &chunk.gameObject());
    GameObject* spawned = ChunkManager::SpawnChunk(Index(2, 0, 0));
    ASSERT_NE(spawned, nullptr);
    EXPECT_TRUE(Queued(spawned->GetComponent<Chunk>()));
}
