// The engine's water update queue: one frame of delay, batches spaced by waterUpdateDelay, kinds
// in order, one entry per voxel, stale entries dropped.
#include <gtest/gtest.h>

#include "BlockTestScene.h"

namespace Cubrix::BlockTests {
namespace {

class WaterQueue : public ::testing::Test {
protected:
    WaterQueue() { world.Floor(); }

    VoxelInfo Info(Index at) { return chunk.GetVoxelInfo(at); }
    // Puts water without events, so nothing is queued behind the test's back.
    VoxelInfo Water(Index at, uint16_t id, uint16_t dir = 0) {
        // SetVoxelSimple writes the record directly, so a test decides for itself which voxels
        // enter the queue and in what order.
        chunk.SetVoxelSimple(at, id, dir);
        return Info(at);
    }
    // Copies the positions in queue order, so a comparison checks both the content and the order
    // of the queue.
    std::vector<Index> Queued() {
        std::vector<Index> indices;
        for (const VoxelInfo& entry : engine.updateWaterVoxels) indices.push_back(entry.index);
        return indices;
    }
    // Runs one frame. Passing a longer or shorter time changes how soon the next batch is due.
    void Step(float seconds = BlockTestScene::FrameTime) { world.scene.runner.Step(seconds); }

    BlockTestScene world;
    Chunk& chunk = world.MakeChunk({0, 0, 0});
    // Refers to the engine owned by the scene inside world, so world has to be declared first.
    Engine& engine = *world.scene.engine;
};

TEST_F(WaterQueue, PlacedWaterIsQueuedAFrameLaterAndUpdatedInTheNextBatch) {
    world.Place(chunk, {4, 1, 4}, SourceTop);
    EXPECT_TRUE(engine.updateWaterVoxels.empty());
    Step();
    // After the first step the request has become an entry, but the air beside the source shows
    // that no batch has handled it yet.
    EXPECT_EQ(Queued(), std::vector<Index>{Index(4, 1, 4)});
    EXPECT_EQ(chunk.GetVoxel(5, 1, 4).data, Air);
    Step();
    EXPECT_TRUE(engine.updateWaterVoxels.empty());
    EXPECT_EQ(chunk.GetVoxel(5, 1, 4).data, Middle);
}

TEST_F(WaterQueue, TheSameVoxelRequestedTwiceIsQueuedOnce) {
    const VoxelInfo source = Water({4, 1, 4}, SourceTop);
    // Both requests are made before a frame passes, so they have to merge on their way into the
    // queue.
    Engine::RequestWaterUpdate(source);
    Engine::RequestWaterUpdate(source);
    Step();
    EXPECT_EQ(Queued().size(), 1u);
}

TEST_F(WaterQueue, SourcesGoFirstThenMiddleThenEndWater) {
    // AddWaterVoxelToUpdate inserts at once, without the frame of delay that RequestWaterUpdate
    // has, so the order can be read with no step in between.
    engine.AddWaterVoxelToUpdate(Water({1, 1, 1}, Middle, 3));
    engine.AddWaterVoxelToUpdate(Water({2, 1, 1}, End, 3));
    engine.AddWaterVoxelToUpdate(Water({3, 1, 1}, SourceTop));
    engine.AddWaterVoxelToUpdate(Water({4, 1, 1}, Middle, 3));
    engine.AddWaterVoxelToUpdate(Water({5, 1, 1}, End, 3));
    engine.AddWaterVoxelToUpdate(Water({6, 1, 1}, SourceBottom));
    engine.AddWaterVoxelToUpdate(Water({7, 1, 1}, Stone));  // not water: ignored
    // Within one kind the order of arrival is kept: source 3 before 6, middle 1 before 4, end 2
    // before 5.
    EXPECT_EQ(Queued(), (std::vector<Index>{{3, 1, 1}, {6, 1, 1}, {1, 1, 1}, {4, 1, 1}, {2, 1, 1}, {5, 1, 1}}));
}

TEST_F(WaterQueue, TheKindOfAQueuedEntryIsReadAtInsertionAndDryEntriesArePassedOver) {
    engine.AddWaterVoxelToUpdate(Water({1, 1, 1}, Middle, 3));
    engine.AddWaterVoxelToUpdate(Water({2, 1, 1}, End, 3));
    chunk.SetVoxelSimple(1, 1, 1, Air, 0);          // the middle entry holds no water now
    chunk.SetVoxelSimple(2, 1, 1, SourceTop, 0);    // the end entry is a source now
    engine.AddWaterVoxelToUpdate(Water({3, 1, 1}, Middle, 3));
    // The new middle water goes behind voxel 2, which now reads as a source. Voxel 1 is dry and
    // has no kind, so it neither stops the search nor loses its place.
    EXPECT_EQ(Queued(), (std::vector<Index>{{1, 1, 1}, {2, 1, 1}, {3, 1, 1}}));
    engine.AddWaterVoxelToUpdate(Water({4, 1, 1}, SourceTop));
    // The new source goes behind the last entry that reads as a source, voxel 2, and so ahead of
    // the middle water at 3.
    EXPECT_EQ(Queued(), (std::vector<Index>{{1, 1, 1}, {2, 1, 1}, {4, 1, 1}, {3, 1, 1}}));
}

TEST_F(WaterQueue, AnEntryWhoseWaterWasRemovedIsDroppedWithoutAChange) {
    engine.AddWaterVoxelToUpdate(Water({4, 1, 4}, SourceTop));
    chunk.SetVoxelSimple(4, 1, 4, Air, 0);
    // Cleared after the setup, so a raised flag at the end could only come from the step itself.
    chunk.FlaggedToUpdate = false;
    Step();
    EXPECT_TRUE(engine.updateWaterVoxels.empty());
    EXPECT_TRUE(BlockTestScene::Waters(chunk).empty());
    EXPECT_FALSE(chunk.FlaggedToUpdate);
}

TEST_F(WaterQueue, AnUnchangedUpdateStillFlagsTheChunkForAMesh) {
    world.Place(chunk, {4, 1, 4}, SourceTop);
    ASSERT_TRUE(world.SettleWater());
    engine.AddWaterVoxelToUpdate(Info({6, 1, 4}));  // an end water whose sides stay the same
    // The snapshot is taken after the entry is queued but before the batch runs, so it holds the
    // settled flow that the update must leave as it is.
    const std::vector<std::string> before = BlockTestScene::Waters(chunk);
    chunk.FlaggedToUpdate = false;
    Step();
    EXPECT_TRUE(chunk.FlaggedToUpdate);
    EXPECT_EQ(BlockTestScene::Waters(chunk), before);
}

// Batches run when more than waterUpdateDelay (0.02 s) has passed since the last one.
TEST_F(WaterQueue, BatchesAreSpacedByTheDelay) {
    const VoxelInfo source = Water({4, 1, 4}, SourceTop);
    // At 0.015 s a single frame is below the 0.02 s delay and two frames make 0.03 s, so a batch
    // comes every second frame. At 0.03 s each frame is long enough by itself.
    const std::pair<float, int> cases[] = {{0.015f, 2}, {0.03f, 1}};
    for (auto [frameTime, framesPerBatch] : cases) {
        std::vector<int> batchFrames;
        for (int frame = 0; frame < 12; ++frame) {
            // Adding the source again before each step keeps the queue filled, so an empty queue
            // after the step marks a frame in which a batch ran.
            engine.AddWaterVoxelToUpdate(source);
            Step(frameTime);
            if (engine.updateWaterVoxels.empty()) batchFrames.push_back(frame);
        }
        // A gap needs two batches; with fewer, the loop below would compare nothing and pass.
        ASSERT_GE(batchFrames.size(), 2u) << frameTime;
        for (size_t i = 1; i < batchFrames.size(); ++i)
            EXPECT_EQ(batchFrames[i] - batchFrames[i - 1], framesPerBatch) << frameTime;
    }
}

TEST_F(WaterQueue, AnEntryOfADestroyedChunkIsDropped) {
    engine.AddWaterVoxelToUpdate(Water({4, 1, 4}, SourceTop));
    // The entry is still queued when its chunk goes. The batch has to discard it rather than keep
    // it for a later try, or the queue would never become empty.
    chunk.DestroySelf();
    Step();
    Step();
    EXPECT_TRUE(engine.updateWaterVoxels.empty());
}

}  // namespace
}  // namespace Cubrix::BlockTests
