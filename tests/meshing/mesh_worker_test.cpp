// The request, hand-back and apply cycle of chunk meshes.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "MeshingTestScene.h"
#include "platform/core/Log.h"
#include "platform/render/MeshFilter.h"
#include "platform/threads/ThreadPool.h"

namespace Cubrix::Testing {
namespace {

// Builds wait in `work.jobs` until a test runs them, which makes the order of request, build and
// apply explicit. `work` is declared before `scene`, so it is constructed first and destroyed
// last.
class MeshWorker : public ::testing::Test {
protected:
    MeshWorker() : scene(MeshingOptions()) { AddMeshing(scene); }

    Chunk& MakeChunk() {
        Chunk& chunk = scene.MakeChunk(Index(0, 0, 0));
        scene.runner.Step();
        return chunk;
    }
    static ChunkMeshCreator& Creator(Chunk& chunk) { return *chunk.GetComponent<ChunkMeshCreator>(); }
    // Null until a first result has been applied; later requests leave the old mesh in place.
    static Mesh* RenderMesh(Chunk& chunk) { return chunk.GetComponent<MeshFilter>()->mesh.get(); }
    // Counts over all live objects of the runtime, not those of one chunk, and recognises them by
    // their ChunkExtension.
    static size_t NoCollideObjects() {
        size_t count = 0;
        for (GameObject* object : Runtime::Current().LiveObjects())
            if (object->GetComponent<ChunkExtension>()) ++count;
        return count;
    }

    HeldWork work;
    WorldTestScene scene;
};

TEST_F(MeshWorker, AStepBeforeDeliveryDoesNothingAndTheFirstAfterwardAppliesAndStops) {
    Chunk& chunk = MakeChunk();
    chunk.SetVoxelSimple(1, 1, 1, Stone, 0);
    Creator(chunk).RebuildMesh();
    scene.runner.Step();
    // The creator stays enabled for as long as a request is outstanding, so later tests read
    // `enabled()` as "still waiting".
    EXPECT_TRUE(Creator(chunk).enabled());
    EXPECT_EQ(RenderMesh(chunk), nullptr);

    // Running the job only delivers the result. Applying it is left to the next step.
    work.RunAll();
    scene.runner.Step();
    ASSERT_NE(RenderMesh(chunk), nullptr);
    EXPECT_EQ(RenderMesh(chunk)->vertexCount(), 4u);
    EXPECT_EQ(RenderMesh(chunk)->subMeshCount(), 2);
    EXPECT_FALSE(Creator(chunk).enabled());
}

TEST_F(MeshWorker, ARequestRemovesTheOldNoCollideObjectsAtOnceAndKeepsTheOldMesh) {
    Chunk& chunk = MakeChunk();
    chunk.SetVoxelSimple(1, 1, 1, Plant, 0);
    Creator(chunk).RebuildMesh();
    work.RunAll();
    scene.runner.Step();
    ASSERT_EQ(NoCollideObjects(), 1u);
    ASSERT_TRUE(Creator(chunk).noCollideCollider);
    EXPECT_EQ(Creator(chunk).noCollideCollider->layer(), Engine::NoCollideLayer);

    chunk.SetVoxelSimple(2, 2, 2, Plant, 0);
    Creator(chunk).RebuildMesh();
    // No step has run since the request, so the removal must have happened inside RebuildMesh
    // itself. The count of live objects is read only after the following step.
    EXPECT_TRUE(Creator(chunk).m_childs.empty());
    EXPECT_FALSE(Creator(chunk).noCollideCollider->isLive());
    scene.runner.Step();
    EXPECT_EQ(NoCollideObjects(), 0u);
    EXPECT_EQ(RenderMesh(chunk)->vertexCount(), 4u) << "old geometry until the new result is applied";

    work.RunAll();
    scene.runner.Step();
    // Each of the two plants adds 4 vertices.
    EXPECT_EQ(RenderMesh(chunk)->vertexCount(), 8u);
    EXPECT_EQ(NoCollideObjects(), 1u);
}

TEST_F(MeshWorker, TwoResultsAppliedInTurnLeaveOneNoCollideObject) {
    Chunk& chunk = MakeChunk();
    chunk.SetVoxelSimple(1, 1, 1, Plant, 0);
    Creator(chunk).RebuildMesh();
    // Both requests go out before any build runs, so the second cannot clear away what the first
    // result is yet to create. Only applying the second result can do that.
    Creator(chunk).RebuildMesh();
    ASSERT_EQ(work.jobs.size(), 2u);
    work.Run(0);
    scene.runner.Step();
    // A build reads the voxels when it runs. Moving the plant between the two runs gives the
    // results different colliders.
    chunk.SetVoxelSimple(1, 1, 1, Air, 0);
    chunk.SetVoxelSimple(2, 2, 2, Plant, 0);
    work.Run(1);
    // Run leaves the job in the list, so the finished jobs are dropped by hand.
    work.jobs.clear();
    scene.runner.RunFrames(2);
    EXPECT_EQ(NoCollideObjects(), 1u) << "the first result's collider has the old plant and must go";
}

TEST_F(MeshWorker, AnEmptyNoCollideSetDestroysTheOldObjectAndMakesNone) {
    Chunk& chunk = MakeChunk();
    chunk.SetVoxelSimple(1, 1, 1, Plant, 0);
    Creator(chunk).RebuildMesh();
    work.RunAll();
    scene.runner.Step();
    ASSERT_EQ(NoCollideObjects(), 1u);

    // Stone replaces the only plant, so the build lists no NoCollide cubes but does fill the solid
    // collider, as the last check shows.
    chunk.SetVoxelSimple(1, 1, 1, Stone, 0);
    Creator(chunk).RebuildMesh();
    work.RunAll();
    scene.runner.Step();
    scene.runner.Step();
    EXPECT_EQ(NoCollideObjects(), 0u);
    EXPECT_NE(chunk.GetComponent<MeshCollider>()->sharedMesh(), nullptr);
}

TEST_F(MeshWorker, TwoQuickRequestsEndWithTheSecondGeometryWhicheverFinishesFirst) {
    // Builds read the chunk's own voxels when they run (the first block gives the chunk its own
    // array before the requests): the newer build runs with two blocks, the older with one.
    auto setBlocks = [](Chunk& chunk, bool two) {
        chunk.SetVoxelSimple(0, 0, 0, Stone, 0);
        chunk.SetVoxelSimple(3, 3, 3, two ? Stone : Air, 0);
    };
    for (bool newerFirst : {false, true}) {
        SCOPED_TRACE(newerFirst ? "newer finishes first" : "older finishes first");
        Chunk& chunk = MakeChunk();
        chunk.SetVoxelSimple(0, 0, 0, Stone, 0);
        Creator(chunk).RebuildMesh();
        Creator(chunk).RebuildMesh();
        ASSERT_EQ(work.jobs.size(), 2u);
        // Job 1 is the newer request and is given two blocks whichever runs first. With the newer
        // first, 8 vertices are applied, and the older build, run with one block, must not bring
        // that down to 4. With the older first, 4 vertices are replaced by 8.
        const size_t firstJob = newerFirst ? 1 : 0;
        setBlocks(chunk, firstJob == 1);
        work.Run(firstJob);
        scene.runner.Step();
        EXPECT_EQ(Creator(chunk).enabled(), !newerFirst) << "stays on while the newer request is out";
        setBlocks(chunk, firstJob != 1);
        work.Run(1 - firstJob);
        work.jobs.clear();
        scene.runner.RunFrames(2);
        ASSERT_NE(RenderMesh(chunk), nullptr);
        EXPECT_EQ(RenderMesh(chunk)->vertexCount(), 8u);
        EXPECT_FALSE(Creator(chunk).enabled());
        // The next pass makes a chunk at the same index, so this one has to be gone by then.
        Destroy(&chunk.gameObject());
        scene.runner.Step();
    }
}

TEST_F(MeshWorker, AnOlderResultArrivingLateIsDiscarded) {
    Chunk& chunk = MakeChunk();
    chunk.SetVoxelSimple(0, 0, 0, Stone, 0);
    Creator(chunk).RebuildMesh();                 // request 1 sees one block
    // The copy keeps the job callable after the list is cleared. Left in the list, it would be run
    // by RunAll together with the newer one.
    std::function<void()> older = work.jobs[0];  // held back
    work.jobs.clear();
    chunk.SetVoxelSimple(0, 0, 0, Air, 0);
    chunk.SetVoxelSimple(3, 3, 3, Plant, 0);
    chunk.SetVoxelSimple(2, 3, 3, Plant, 0);
    Creator(chunk).RebuildMesh();  // request 2 sees two plants
    work.RunAll();
    scene.runner.Step();
    ASSERT_EQ(RenderMesh(chunk)->vertexCount(), 8u);
    older();  // would show the old single block if it were applied
    scene.runner.Step();
    EXPECT_EQ(RenderMesh(chunk)->vertexCount(), 8u);
    // The late result must be dropped on arrival, not kept waiting for a later frame.
    EXPECT_FALSE(Creator(chunk).HasDeliveredResult());
}

TEST_F(MeshWorker, FirstMeshesPastTheFrameBudgetWaitAndTheNewestOfEachIsApplied) {
    // With no budget a frame applies exactly one result.
    struct NoBudget {
        double kept = ChunkMeshCreator::ApplyBudgetSeconds;
        NoBudget() { ChunkMeshCreator::ApplyBudgetSeconds = 0.0; }
        ~NoBudget() { ChunkMeshCreator::ApplyBudgetSeconds = kept; }
    } noBudget;
    std::vector<Chunk*> chunks;
    for (int x = 0; x < 3; ++x) chunks.push_back(&scene.MakeChunk(Index(x, 0, 0)));
    scene.runner.Step();
    for (Chunk* chunk : chunks) {
        chunk->SetVoxelSimple(0, 0, 0, Stone, 0);
        Creator(*chunk).RebuildMesh();
    }
    work.RunAll();
    // A creator turns itself off once its newest result is applied, so the disabled ones are the
    // finished ones.
    auto applied = [&] {
        return std::count_if(chunks.begin(), chunks.end(), [](Chunk* chunk) { return !Creator(*chunk).enabled(); });
    };
    scene.runner.Step();
    EXPECT_EQ(applied(), 1);

    // A waiting chunk is built again before its turn: the newer geometry is the one applied.
    Chunk& last = *chunks.back();
    // The test relies on the last chunk not being the one served in the first frame; otherwise the
    // rebuild below would not meet a waiting result.
    ASSERT_TRUE(Creator(last).HasDeliveredResult());
    last.SetVoxelSimple(3, 3, 3, Stone, 0);
    Creator(last).RebuildMesh();
    work.RunAll();
    // Two chunks are left at one result per frame, so two frames bring the count from 1 to 3.
    scene.runner.RunFrames(2);
    EXPECT_EQ(applied(), 3);
    for (Chunk* chunk : chunks) ASSERT_NE(RenderMesh(*chunk), nullptr);
    EXPECT_EQ(RenderMesh(last)->vertexCount(), 8u);
    EXPECT_FALSE(Creator(last).HasDeliveredResult());

    // Chunks meshed again, as after the player's change, do not wait.
    for (Chunk* chunk : chunks) {
        chunk->SetVoxelSimple(1, 1, 1, Stone, 0);
        Creator(*chunk).RebuildMesh();
    }
    work.RunAll();
    scene.runner.Step();
    EXPECT_EQ(applied(), 3);
}

TEST_F(MeshWorker, AFailingBuildAppliesItsHalfAndLogsOneLine) {
    LogCapture log;
    Chunk& chunk = MakeChunk();
    chunk.SetVoxelSimple(0, 0, 0, Stone, 0);
    chunk.SetVoxelSimple(2, 0, 0, 999, 0);
    chunk.SetVoxelSimple(3, 3, 3, Stone, 0);
    Creator(chunk).RebuildMesh();
    work.RunAll();
    scene.runner.Step();
    ASSERT_NE(RenderMesh(chunk), nullptr);
    // The scan goes up in x. The stone at x = 0 gives 4 vertices, the unknown id at x = 2 stops
    // the build, and the stone at x = 3 is never reached.
    EXPECT_EQ(RenderMesh(chunk)->vertexCount(), 4u);
    int threadErrors = 0;
    // rfind with position 0 matches only at the start of the text, and the bool adds 0 or 1.
    for (const auto& text : log.texts(LogLevel::Error)) threadErrors += text.rfind("Thread Error: ", 0) == 0;
    EXPECT_EQ(threadErrors, 1);
}

TEST_F(MeshWorker, DestroyingAChunkWhileItBuildsAppliesNothingAndLeavesNoCollider) {
    Chunk& chunk = MakeChunk();
    chunk.SetVoxelSimple(1, 1, 1, Plant, 0);
    Creator(chunk).RebuildMesh();
    chunk.DestroySelf();
    // Lets the destruction go through before the build runs, so the result arrives for a chunk
    // that is already gone.
    scene.runner.Step();
    work.RunAll();  // the worker still reads the voxels it was given
    scene.runner.RunFrames(2);
    EXPECT_EQ(NoCollideObjects(), 0u);
}

// There is no HeldWork here, so builds really overlap with the edits. How many intermediate
// results get applied depends on timing, and the test therefore checks only the final state.
TEST(MeshWorkerThreaded, BuildsOnThePoolWhileTheMainThreadEditsAndDestroys) {
    WorldTestScene scene(MeshingOptions(8));
    AddMeshing(scene);
    std::vector<Chunk*> chunks;
    for (int i = 0; i < 6; ++i) chunks.push_back(&scene.MakeChunk(Index(i, 0, 0)));
    for (int i = 0; i + 1 < 6; ++i) WorldTestScene::Link(*chunks[i], Direction::right, *chunks[i + 1]);
    scene.runner.Step();
    for (int round = 0; round < 20; ++round) {
        for (Chunk* chunk : chunks) {
            // `round % 8` stays within 0 to 7, and stone and plant alternate, so builds keep
            // switching between solid and NoCollide colliders.
            chunk->SetVoxel(round % 8, 1, 1, round % 2 ? Stone : Plant, 0, true);
            chunk->GetComponent<ChunkMeshCreator>()->RebuildMesh();
        }
        scene.runner.Step();
    }
    chunks.back()->DestroySelf();
    chunks.pop_back();
    // This chunk was linked to the one just destroyed, so its build starts right after losing a
    // neighbour.
    chunks.back()->GetComponent<ChunkMeshCreator>()->RebuildMesh();
    // All results must be delivered before the last frames, or a late one could leave a creator
    // enabled.
    ThreadPool::Shared().WaitIdle();
    scene.runner.RunFrames(3);
    for (Chunk* chunk : chunks) {
        ASSERT_NE(chunk->GetComponent<MeshFilter>()->mesh, nullptr);
        EXPECT_FALSE(chunk->GetComponent<ChunkMeshCreator>()->enabled());
    }
}

}  // namespace
}  // namespace Cubrix::Testing
