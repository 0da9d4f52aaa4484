/*
 * Checks how a chunk stores voxels, passes reads and writes across its borders, calls block
 * behaviours and reacts to its update and removal flags. The fixture gives each test a scene with
 * one chunk at the origin; a test adds further chunks and links them through the neighbour slots,
 * since border access follows those links. Flags and destruction take effect when the scene steps
 * a frame, so tests step before checking them. Behaviour calls are gathered in one static list
 * that is cleared before each test.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "WorldTestScene.h"
#include "platform/core/Log.h"
#include "world/AdditionalInformation.h"
#include "world/ChunkDataFiles.h"

using namespace Cubrix;
using namespace Cubrix::Testing;

namespace {

// Records the calls the world core makes on a block's behaviour.
class RecordingEvents : public VoxelEvents {
public:
    // The chunk is a plain pointer, for comparing while that chunk is alive. The changed flag
    // carries meaning for "change" calls; the other kinds store false.
    struct Call {
        const char* what;
        Chunk* chunk;
        Index index;
        bool changed;
    };
    // Static because the scene sets up the behaviour from its type and the tests hold no instance
    // to ask. It therefore outlives a test and has to be cleared between them.
    static inline std::vector<Call> calls;

    void OnBlockPlace(VoxelInfo& info) override { calls.push_back({"place", info.chunk.get(), info.index, false}); }
    void OnBlockDestroy(VoxelInfo& info) override { calls.push_back({"destroy", info.chunk.get(), info.index, false}); }
    void OnBlockChange(VoxelInfo& info, bool changed) override {
        calls.push_back({"change", info.chunk.get(), info.index, changed});
    }
    void OnBlockSetSimple(Chunk& chunk, const Index& index, uint16_t) override {
        calls.push_back({"setSimple", &chunk, index, false});
    }
};

class ChunkTest : public ::testing::Test {
protected:
    // Runs after the members below are constructed, so calls recorded while the centre chunk was
    // made are dropped too.
    void SetUp() override { RecordingEvents::calls.clear(); }

    // Must be declared before center, whose initialiser uses it: members are constructed in the
    // order of their declaration.
    WorldTestScene scene;
    Chunk& center = scene.MakeChunk({0, 0, 0});
};

struct Step {
    Direction direction;
    Index outside;  // an index of `center` that lies in that neighbour
    Index inside;   // the same voxel in the neighbour's own indices
};

// Chunks are 16 voxels wide, so the two indices differ by 16 on the crossed axis alone: x = 16 is
// 0 in the right neighbour, and x = -1 is 15 in the left one.
const Step borderSteps[] = {
    {Direction::right, {16, 3, 3}, {0, 3, 3}},  {Direction::left, {-1, 3, 3}, {15, 3, 3}},
    {Direction::up, {3, 16, 3}, {3, 0, 3}},     {Direction::down, {3, -1, 3}, {3, 15, 3}},
    {Direction::forward, {3, 3, 16}, {3, 3, 0}}, {Direction::back, {3, 3, -1}, {3, 3, 15}},
};

// Counts in chunks, not voxels, and starts from (0, 0, 0), so the result is a neighbour of center
// only.
Index Along(Direction direction) { return *Index(0, 0, 0).GetAdjacentIndex(direction); }

}  // namespace

TEST_F(ChunkTest, CreationTakesTheIndexFromThePositionAndMovesIntoPlace) {
    Chunk& chunk = scene.MakeChunk({-2, 1, 3});
    EXPECT_EQ(chunk.ChunkIndex, Index(-2, 1, 3));
    // The position is the chunk index times the side length of 16: -2 * 16 = -32, 1 * 16 = 16 and
    // 3 * 16 = 48. The data length is 16 * 16 * 16 = 4096.
    EXPECT_EQ(chunk.transform().position(), glm::vec3(-32, 16, 48));
    EXPECT_EQ(chunk.GetDataLength(), 4096);
    EXPECT_TRUE(chunk.Fresh);
    EXPECT_EQ(ChunkManager::GetChunkComponent(-2, 1, 3), &chunk);
    EXPECT_EQ(chunk.GetVoxelSimple(0).data, 0);
}

TEST_F(ChunkTest, RawIndicesRunXFastestThenYThenZ) {
    // The raw index is x + 16 * y + 256 * z, so the last voxel is 15 + 240 + 3840 = 4095.
    const std::pair<int, Index> cases[] = {{0, {0, 0, 0}}, {1, {1, 0, 0}}, {16, {0, 1, 0}}, {256, {0, 0, 1}},
                                           {4095, {15, 15, 15}}};
    for (auto [raw, index] : cases) {
        EXPECT_EQ(center.GetVoxelIndex(raw), index) << raw;
        // Addresses are compared because every voxel of this new chunk holds the same value, so
        // equal values would prove nothing.
        EXPECT_EQ(&center.GetVoxelSimple(raw), &center.GetVoxelSimple(index)) << raw;
    }
}

TEST_F(ChunkTest, BorderReadsFollowTheNeighbourOrYieldThePlaceholder) {
    for (const Step& step : borderSteps) {
        EXPECT_EQ(center.GetVoxel(step.outside).data, CustomVoxelData::PlaceholderId);
        Chunk& neighbor = scene.MakeChunk(Along(step.direction));
        WorldTestScene::Link(center, step.direction, neighbor);
        neighbor.SetVoxelSimple(step.inside, 9, 2);
        EXPECT_EQ(&center.GetVoxel(step.outside), &neighbor.GetVoxelSimple(step.inside));
        EXPECT_EQ(center.GetVoxel(step.outside).dir, 2);
        // Clears the links so that the next direction starts without a neighbour and its
        // placeholder check holds.
        center.m_neighborChunks = {};
    }
}

TEST_F(ChunkTest, ReadsWalkXBeforeYAndFollowFarIndicesChunkByChunk) {
    Chunk& left = scene.MakeChunk({-1, 0, 0});
    Chunk& below = scene.MakeChunk({0, -1, 0});
    WorldTestScene::Link(center, Direction::left, left);
    WorldTestScene::Link(center, Direction::down, below);
    // Neither route to the diagonal voxel is complete yet: left has no chunk below it, and below
    // has none to its left.
    EXPECT_EQ(center.GetVoxel(-1, -1, 0).data, CustomVoxelData::PlaceholderId);

    Chunk& leftBelow = scene.MakeChunk({-1, -1, 0});
    // Completes the route that goes left and then down. The chunk below the centre still has no
    // left link, so finding the voxel proves that x is resolved before y.
    WorldTestScene::Link(left, Direction::down, leftBelow);
    leftBelow.SetVoxelSimple(15, 15, 0, 4, 0);
    EXPECT_EQ(center.GetVoxel(-1, -1, 0).data, 4);

    Chunk& farLeft = scene.MakeChunk({-2, 0, 0});
    WorldTestScene::Link(left, Direction::left, farLeft);
    farLeft.SetVoxelSimple(14, 0, 0, 3, 0);
    // From -18 the walk adds 16 for each chunk it crosses: -2 in left, then 14 in farLeft.
    EXPECT_EQ(center.GetVoxel(-18, 0, 0).data, 3);
}

// Reads hand out records that cannot be written: a chunk of one block shares its array with every
// such chunk, and the placeholder stands for every unloaded voxel.
static_assert(std::is_const_v<std::remove_reference_t<decltype(std::declval<Chunk&>().GetVoxel(0, 0, 0))>>);
// std::is_const is false for a reference type, so the reference has to be removed before the
// record's constness can be tested.
static_assert(std::is_const_v<std::remove_reference_t<decltype(std::declval<Chunk&>().GetVoxelSimple(0))>>);
static_assert(std::is_const_v<std::remove_reference_t<decltype(std::declval<VoxelInfo&>().GetVoxel())>>);

TEST_F(ChunkTest, ARecordReadAfterAWriteThroughAHandleIsTheNewRecord) {
    VoxelInfo info(Index(2, 3, 4), Ref<Chunk>(center));
    // The last argument turns off flagging, so the voxel changes while the chunk stays unmarked
    // for an update.
    info.SetVoxel(7, 2, false);
    EXPECT_EQ(info.GetVoxel().data, 7);
    EXPECT_EQ(center.GetVoxel(2, 3, 4).dir, 2);
    EXPECT_FALSE(center.FlaggedToUpdate);
}

TEST_F(ChunkTest, BorderWritesLandInTheNeighbourAndFlagBoth) {
    for (const Step& step : borderSteps) {
        // The written neighbour is flagged in both rounds. The centre is flagged only when that
        // neighbour links back to it, because the change is passed on through the neighbour's own
        // slots.
        for (bool backLinked : {true, false}) {
            Chunk& neighbor = scene.MakeChunk(Along(step.direction));
            // The slots are set by hand so that the link back can be left out in the second round.
            center.m_neighborChunks[static_cast<int>(step.direction)] = &neighbor;
            if (backLinked) neighbor.m_neighborChunks[static_cast<int>(Opposite(step.direction))] = &center;
            center.FlaggedToUpdate = false;

            center.SetVoxel(step.outside, 5, 1, true);
            EXPECT_EQ(neighbor.GetVoxelSimple(step.inside).data, 5);
            EXPECT_EQ(neighbor.GetVoxelSimple(step.inside).dir, 1);
            EXPECT_TRUE(neighbor.FlaggedToUpdate);
            EXPECT_EQ(center.FlaggedToUpdate, backLinked) << static_cast<int>(step.direction);
            center.m_neighborChunks = {};
            Destroy(&neighbor.gameObject());
            // Lets the destruction take effect before the next round makes a chunk at the same
            // index.
            scene.runner.Step();
        }
    }
}

TEST_F(ChunkTest, WritesWithoutTheNeighbourChangeNothing) {
    for (const Step& step : borderSteps) {
        center.SetVoxel(step.outside, 5, 0, true);
        VoxelInfo info(step.outside, Ref<Chunk>(center));
        // This overload can move the handle to the chunk it wrote to. With no neighbour there, the
        // handle must keep both its chunk and its outside index.
        center.SetVoxel(step.outside.x, step.outside.y, step.outside.z, 5, 0, true, info);
        EXPECT_EQ(info.chunk.get(), &center);
        EXPECT_EQ(info.index, step.outside);
    }
    EXPECT_FALSE(center.FlaggedToUpdate);
    // Scans the whole chunk because an unchecked outside index could land in it: (16, 3, 3) gives
    // raw 16 + 48 + 768 = 832, which is voxel (0, 4, 3).
    for (int raw = 0; raw < center.GetDataLength(); ++raw) ASSERT_EQ(center.GetVoxelSimple(raw).data, 0);
}

TEST_F(ChunkTest, AChangeOnAFaceFlagsOneNeighbourPerAxis) {
    std::array<Chunk*, DirectionCount> around{};
    for (int d = 0; d < DirectionCount; ++d) {
        around[d] = &scene.MakeChunk(Along(static_cast<Direction>(d)));
        center.m_neighborChunks[d] = around[d];
    }
    struct Case {
        Index voxel;
        std::vector<Direction> flagged;
    };
    // A coordinate of 0 flags the neighbour on the low side and 15 the one on the high side, so a
    // corner voxel flags three, a face voxel one and an inner voxel none.
    const Case cases[] = {
        {{0, 15, 7}, {Direction::left, Direction::up}},
        {{15, 0, 0}, {Direction::right, Direction::down, Direction::back}},
        {{7, 7, 15}, {Direction::forward}},
        {{7, 7, 7}, {}},
    };
    for (const auto& c : cases) {
        // Flags from the previous case would otherwise count as results of this one.
        for (Chunk* chunk : around) chunk->FlaggedToUpdate = false;
        center.UpdateNeighborsIfNeeded(c.voxel.x, c.voxel.y, c.voxel.z);
        for (int d = 0; d < DirectionCount; ++d) {
            const bool expected = std::find(c.flagged.begin(), c.flagged.end(), static_cast<Direction>(d)) != c.flagged.end();
            EXPECT_EQ(around[d]->FlaggedToUpdate, expected) << c.voxel.ToString() << " slot " << d;
        }
    }
}

TEST_F(ChunkTest, VoxelInfoRetargetsOneStepIntoTheOwningNeighbour) {
    Chunk& left = scene.MakeChunk({-1, 0, 0});
    WorldTestScene::Link(center, Direction::left, left);
    VoxelInfo moved = center.GetVoxelInfo(-1, 5, 5);
    EXPECT_EQ(moved.chunk.get(), &left);
    EXPECT_EQ(moved.index, Index(15, 5, 5));
    // There is no chunk to the right, so the handle stays on the centre with x = 16, outside the
    // chunk's own range. Callers must be ready for such an index.
    VoxelInfo stays = center.GetVoxelInfo(16, 5, 5);
    EXPECT_EQ(stays.chunk.get(), &center);
    EXPECT_EQ(stays.index, Index(16, 5, 5));
}

TEST_F(ChunkTest, AdjacentIndexOfAnUnknownDirectionLogsAndStays) {
    LogCapture log;
    // The value 6 lies past the six directions, so the call reports the failure and returns the
    // index it was given.
    EXPECT_EQ(center.GetAdjacentIndex(Index(1, 2, 3), static_cast<Direction>(6)), Index(1, 2, 3));
    EXPECT_TRUE(log.Contains("Chunk.GetAdjacentIndex failed! Returning default index."));
    EXPECT_EQ(center.GetAdjacentIndex(Index(1, 2, 3), Direction::back), Index(1, 2, 2));
}

TEST_F(ChunkTest, SpawnedObjectsAreKeptOnePerVoxel) {
    GameObject& first = GameObject::Create("first");
    GameObject& second = GameObject::Create("second");
    center.SetSpawnedObject({&first, {1, 2, 3}});
    // A second entry for the same voxel replaces the first, so the list stays at one and the chunk
    // no longer destroys the first object along with itself.
    center.SetSpawnedObject({&second, {1, 2, 3}});
    ASSERT_EQ(center.spawnedObjectsInfo.size(), 1u);
    EXPECT_EQ(center.GetSpawnedObject(Index(1, 2, 3)), &second);
    EXPECT_EQ(center.GetSpawnedObjectID(std::nullopt), -1);
    EXPECT_EQ(center.GetSpawnedObject(Index(3, 2, 1)), nullptr);

    center.DestroySelf();
    scene.runner.Step();
    EXPECT_TRUE(first.isLive());  // replaced, not owned any more
    EXPECT_EQ(GameObject::Find("second"), nullptr);
    EXPECT_EQ(ChunkManager::GetChunkComponent(0, 0, 0), nullptr);
}

TEST_F(ChunkTest, RemeshFlagsAreActedOnAtTheEndOfTheFrame) {
    struct Case {
        bool voxelsDone, generateMeshes, stillFlagged;
    };
    // The flag is used up only if the voxel data is ready and mesh generation is on. In the other
    // two cases it stays set, so the request is kept for a later frame.
    const Case cases[] = {{true, true, false}, {false, true, true}, {true, false, true}};
    for (const auto& c : cases) {
        Engine::GenerateMeshes = c.generateMeshes;
        center.VoxelsDone = c.voxelsDone;
        center.FlagToUpdate();
        scene.runner.Step();
        EXPECT_EQ(center.FlaggedToUpdate, c.stillFlagged);
    }
}

TEST_F(ChunkTest, RemovalWaitsForASaveOfAllChunksAndForTheSaveLimit) {
    Engine::SaveVoxelData = true;
    Engine::MaxChunkSaves = 1;
    Chunk& other = scene.MakeChunk({1, 0, 0});
    center.FlagToRemove();
    other.FlagToRemove();
    ChunkDataFiles::SavingChunks = true;
    // While a save of all chunks runs, no flagged chunk may go, however many frames pass.
    scene.runner.RunFrames(3);
    EXPECT_NE(ChunkManager::GetChunkComponent(0, 0, 0), nullptr);
    EXPECT_NE(ChunkManager::GetChunkComponent(1, 0, 0), nullptr);

    ChunkDataFiles::SavingChunks = false;
    scene.runner.Step();
    // With MaxChunkSaves at 1, each frame saves and removes one chunk, so two flagged chunks need
    // two frames.
    EXPECT_EQ(ChunkManager::Chunks.size(), 1u);  // one save per frame
    scene.runner.Step();
    EXPECT_TRUE(ChunkManager::Chunks.empty());
}

TEST_F(ChunkTest, NeighboursAreLookedUpForEmptySlotsOnly) {
    Chunk& up = scene.MakeChunk({0, 1, 0});
    // A real chunk stands on the right so that a lookup there would find it. Without it, the
    // stranger staying in the slot would not show that filled slots are skipped.
    Chunk& right = scene.MakeChunk({1, 0, 0});
    Chunk& stranger = scene.MakeChunk({5, 5, 5});
    center.m_neighborChunks[static_cast<int>(Direction::right)] = &stranger;
    center.GetNeighbors();
    EXPECT_EQ(center.m_neighborChunks[static_cast<int>(Direction::up)].get(), &up);
    EXPECT_EQ(center.m_neighborChunks[static_cast<int>(Direction::right)].get(), &stranger);
    // No chunk exists below, so the lookup leaves that slot empty.
    EXPECT_FALSE(center.m_neighborChunks[static_cast<int>(Direction::down)]);
    (void)right;
}

TEST_F(ChunkTest, AChunkIsQueuedOnceItAndItsNeighboursHaveData) {
    Chunk& up = scene.MakeChunk({0, 1, 0});
    WorldTestScene::Link(center, Direction::up, up);
    // The one linked neighbour lacks data, which holds the centre back. The five empty slots do
    // not, or the chunk at the edge of a world could never be queued.
    up.VoxelsDone = false;
    ChunkManager::ChunkUpdateQueue.clear();
    center.AddToQueueWhenReady();
    scene.runner.RunFrames(2);
    EXPECT_TRUE(ChunkManager::ChunkUpdateQueue.empty());
    up.VoxelsDone = true;
    scene.runner.Step();
    ASSERT_EQ(ChunkManager::ChunkUpdateQueue.size(), 1u);
    EXPECT_EQ(ChunkManager::ChunkUpdateQueue.front().get(), &center);
}

TEST_F(ChunkTest, ADestroyedNeighbourCountsAsAbsent) {
    Chunk& left = scene.MakeChunk({-1, 0, 0});
    WorldTestScene::Link(center, Direction::left, left);
    left.VoxelsDone = false;
    // The link alone is not enough to block; it blocks because the neighbour is alive and its
    // voxels are not done. Once destroyed, it counts like an empty slot, and reads across that
    // border yield the placeholder.
    EXPECT_FALSE(center.AllNeighborsHaveData());
    left.DestroySelf();
    scene.runner.Step();
    EXPECT_TRUE(center.AllNeighborsHaveData());
    EXPECT_EQ(center.GetVoxel(-1, 0, 0).data, CustomVoxelData::PlaceholderId);
}

TEST_F(ChunkTest, BlockChangesCallTheBehavioursAroundTheWrite) {
    scene.GiveBehaviour<RecordingEvents>(2);
    Chunk& left = scene.MakeChunk({-1, 0, 0});
    WorldTestScene::Link(center, Direction::left, left);

    // The handle starts on the centre with an index outside it. The block lands in the left chunk,
    // and the behaviour is told that chunk and its own index, (15, 5, 5).
    VoxelInfo place(Index(-1, 5, 5), Ref<Chunk>(center));
    Voxel::PlaceBlock(place, 2, 1);
    EXPECT_EQ(left.GetVoxelSimple(15, 5, 5).data, 2);
    ASSERT_EQ(RecordingEvents::calls.size(), 1u);
    EXPECT_EQ(RecordingEvents::calls[0].chunk, &left);
    EXPECT_EQ(RecordingEvents::calls[0].index, Index(15, 5, 5));

    RecordingEvents::calls.clear();
    VoxelInfo change(Index(15, 5, 5), Ref<Chunk>(left));
    // Only block 2 has the recorder. Changing 2 to 3 reaches it as the old block, with changed
    // false; changing back to 2 reaches it as the new block, with changed true.
    Voxel::ChangeBlock(change, 3, 0);
    Voxel::ChangeBlock(change, 2, 0);
    ASSERT_EQ(RecordingEvents::calls.size(), 2u);
    EXPECT_TRUE(!RecordingEvents::calls[0].changed && RecordingEvents::calls[1].changed);

    RecordingEvents::calls.clear();
    Voxel::DestroyBlock(change);
    EXPECT_EQ(left.GetVoxelSimple(15, 5, 5).data, 0);
    ASSERT_EQ(RecordingEvents::calls.size(), 1u);
    EXPECT_STREQ(RecordingEvents::calls[0].what, "destroy");

    // Block 3 has no behaviour, and destroying it through Voxel leaves the voxel as it was.
    left.SetVoxelSimple(1, 1, 1, 3, 0);
    VoxelInfo noBehaviour(Index(1, 1, 1), Ref<Chunk>(left));
    Voxel::DestroyBlock(noBehaviour);
    EXPECT_EQ(left.GetVoxelSimple(1, 1, 1).data, 3);
}

TEST_F(ChunkTest, TheLoadersWriteRunsTheBlockSetUp) {
    scene.GiveBehaviour<RecordingEvents>(2);
    // Raw 17 is 1 + 16 * 1, so the behaviour sees (1, 1, 0). The next write uses block 1, which
    // has no recorder and adds no call.
    center.SetVoxelSimple(17, 2, 3);
    center.SetVoxelSimple(18, 1, 0);
    ASSERT_EQ(RecordingEvents::calls.size(), 1u);
    EXPECT_EQ(RecordingEvents::calls[0].index, Index(1, 1, 0));
    EXPECT_EQ(center.GetVoxelSimple(17).dir, 3);
}

TEST_F(ChunkTest, AWorkerViewReadsFaceNeighboursAndOutlivesTheChunks) {
    Chunk& right = scene.MakeChunk({1, 0, 0});
    WorldTestScene::Link(center, Direction::right, right);
    right.SetVoxelSimple(0, 4, 4, 6, 0);
    center.SetVoxelSimple(15, 4, 4, 5, 0);
    ChunkVoxelView view = center.GetVoxelView();
    EXPECT_EQ(view.GetVoxel(15, 4, 4).data, 5);
    EXPECT_EQ(view.GetVoxel(16, 4, 4).data, 6);
    // This index leaves the chunk on both x and y. The view covers neighbours across one face, so
    // a diagonal read gives the placeholder, as does the unlinked left side.
    EXPECT_EQ(view.GetVoxel(16, 16, 4).data, CustomVoxelData::PlaceholderId);
    EXPECT_EQ(view.GetVoxel(-1, 4, 4).data, CustomVoxelData::PlaceholderId);
    right.DestroySelf();
    center.DestroySelf();
    scene.runner.Step();
    // The view keeps the voxel data alive by itself, so a worker may go on reading after both
    // chunks are destroyed.
    EXPECT_EQ(view.GetVoxel(16, 4, 4).data, 6);
}

TEST_F(ChunkTest, WorkersReadRecordsWhileTheMainThreadWritesThem) {
    ChunkVoxelView view = center.GetVoxelView();
    std::atomic<bool> stop = false;
    // The thread captures the view and the stop flag by reference, so it must be joined before
    // they go out of scope. Its two reads may fall on either side of a write, so data and dir are
    // not checked as a pair.
    std::thread worker([&] {
        int seen = 0;
        while (!stop) seen += view.GetVoxel(3, 3, 3).data + view.GetVoxel(3, 3, 3).dir;
        EXPECT_GE(seen, 0);
    });
    // The two remainders run through all 28 pairs of block 0 to 6 and direction 0 to 3, so the
    // record keeps changing under the reader.
    for (uint16_t i = 0; i < 20000; ++i) center.SetVoxel(3, 3, 3, i % 7, i % 4, true);
    stop = true;
    worker.join();
}

// A run may cross rows and layers; every voxel gets the callback with its own index, in raw order,
// and a run of a block without a behaviour is written all the same.
TEST_F(ChunkTest, RunWritesCallTheSetUpOfEveryVoxelInRawOrder) {
    scene.GiveBehaviour<RecordingEvents>(2);
    // Covers raw 254 to 257. As 254 is 14 + 15 * 16, the run starts at (14, 15, 0), ends that
    // layer at 255 and goes on at (0, 0, 1).
    center.SetVoxelRun(254, 4, 2, 1);
    const Index expected[] = {{14, 15, 0}, {15, 15, 0}, {0, 0, 1}, {1, 0, 1}};
    ASSERT_EQ(RecordingEvents::calls.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_STREQ(RecordingEvents::calls[i].what, "setSimple") << i;
        EXPECT_EQ(RecordingEvents::calls[i].chunk, &center) << i;
        EXPECT_EQ(RecordingEvents::calls[i].index, expected[i]) << i;
        EXPECT_EQ(center.GetVoxelSimple(expected[i]).data, 2) << i;
        EXPECT_EQ(center.GetVoxelSimple(expected[i]).dir, 1) << i;
    }
    // The voxels just before and just after the run show that its length is exact at both ends.
    EXPECT_EQ(center.GetVoxelSimple(253).data, 0);
    EXPECT_EQ(center.GetVoxelSimple(258).data, 0);

    RecordingEvents::calls.clear();
    // Fills the whole chunk with a block that has no recorder: no call may arrive, yet the
    // direction must reach all 4096 voxels.
    center.SetVoxelRun(0, 4096, 3, 2);
    EXPECT_TRUE(RecordingEvents::calls.empty());
    for (int raw = 0; raw < center.GetDataLength(); ++raw) ASSERT_EQ(center.GetVoxelSimple(raw).dir, 2) << raw;
}
