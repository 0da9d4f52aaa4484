// Lighting dynamite, its blast over the 3 x 3 x 3 cube and chains of blasts.
#include <gtest/gtest.h>

#include "BehaviourBlocks.h"
#include "blocks/Dynamite.h"
#include "platform/core/Runtime.h"
#include "platform/time/Time.h"

namespace Cubrix::BlockTests {
namespace {

// Checks when dynamite goes off and which voxels its blast empties. Lighting a block empties its
// voxel and spawns a copy of the "Burning" template, whose fuse then runs in simulated time. The
// tests advance that time in fixed small frames and read the result from the voxels and from the
// number of live "Burning" and "Blast" objects. The short fuse keeps the number of frames low.
constexpr float Fuse = 0.5f;
constexpr float Frame = 0.01f;  // half a physics step, so the step a blast happens in is known

// Compares whole names, so it relies on a copy having exactly its template's name. Each match adds
// 1 through the conversion from bool.
int CountLive(const std::string& name) {
    int count = 0;
    for (GameObject* object : Runtime::Current().LiveObjects()) count += object->name() == name;
    return count;
}

// Sets up the burning object as a template, so it does not count as live or burn by itself. It
// becomes the spawnable item of the dynamite kind, which is what lighting copies.
class Dynamites : public ::testing::Test {
protected:
    Dynamites() {
        Dynamite& burning = GameObject::CreateTemplate("Burning").AddComponent<Dynamite>();
        burning.ps_Explosion = &GameObject::CreateTemplate("Blast");
        burning.explosionTime = Fuse;
        world.BehaviourOf<VoxelDynamiteEvents>(DynamiteBlock).SpawnableItem = &burning.gameObject();
    }

    // Stone everywhere in the chunk, the given dynamite blocks in it.
    void FillWithStone(Chunk& target) {
        for (int i = 0; i < target.GetDataLength(); ++i) target.SetVoxelSimple(target.GetVoxelIndex(i), Stone, 0);
    }
    // Sends the toggle press straight to the dynamite behaviour whatever the voxel holds, so the
    // caller must put dynamite there first.
    void Light(Chunk& at, Index index) {
        VoxelInfo info(index, &at);
        world.BehaviourOf<VoxelEvents>(DynamiteBlock).OnButtonClick(ButtonTypes::toggle, info);
    }
    // Adding 0.5 rounds to the nearest whole frame. A quotient slightly under 45 from 0.45 / 0.01
    // would otherwise be cut to 44.
    void Run(float seconds) { world.scene.runner.RunFrames(static_cast<int>(seconds / Frame + 0.5f), Frame); }
    // The voxels of the cube around `centre` that still hold a block.
    static int Remaining(Chunk& at, Index centre) {
        // The result runs from 0 to 27, with the centre voxel included.
        int left = 0;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                for (int dz = -1; dz <= 1; ++dz)
                    left += at.GetVoxel(centre.x + dx, centre.y + dy, centre.z + dz).data != Air;
        return left;
    }

    BlockTestScene world{BehaviourBlockOptions()};
    Chunk& chunk = world.MakeChunk({0, 0, 0});
};

TEST_F(Dynamites, LitVoxelEmptiesAtOnceAndTheCubeGoesAfterTheFuse) {
    FillWithStone(chunk);
    const Index centre(3, 3, 3);
    chunk.SetVoxelSimple(centre, DynamiteBlock, 2);
    Light(chunk, centre);
    EXPECT_EQ(chunk.GetVoxel(centre).data, Air);
    EXPECT_EQ(CountLive("Burning"), 1);
    // The cube has 27 voxels and just the lit one is empty, so 26 are left.
    EXPECT_EQ(Remaining(chunk, centre), 26);

    // Stops at 0.45 s, shortly before the fuse ends. The next run reaches 0.55 s, shortly after
    // it.
    Run(Fuse - 0.05f);
    EXPECT_EQ(Remaining(chunk, centre), 26);
    Run(0.1f);
    EXPECT_EQ(Remaining(chunk, centre), 0);
    EXPECT_EQ(chunk.GetVoxel(5, 3, 3).data, Stone);  // just outside the cube
    EXPECT_EQ(CountLive("Burning"), 0);
    EXPECT_EQ(CountLive("Blast"), 1);
}

TEST_F(Dynamites, NeighbourDynamiteGoesOffOnePhysicsStepLater) {
    FillWithStone(chunk);
    // The first cube covers x = 1 to 3 and so contains the second dynamite. The second cube covers
    // x = 2 to 4, which makes x = 4 the voxel that tells the two blasts apart.
    const Index first(2, 3, 3), second(3, 3, 3);
    chunk.SetVoxelSimple(first, DynamiteBlock, 0);
    chunk.SetVoxelSimple(second, DynamiteBlock, 0);
    Light(chunk, first);
    // 100 frames are 1 s, twice the fuse, so the wait ends in a failure if no blast comes.
    ASSERT_TRUE(world.scene.runner.RunUntil([&] { return CountLive("Blast") == 1; }, 100, Frame));
    EXPECT_EQ(Remaining(chunk, first), 0);
    const double firstBlast = Time::time();
    EXPECT_EQ(chunk.GetVoxel(4, 3, 3).data, Stone);  // the second one's cube still stands
    EXPECT_EQ(CountLive("Burning"), 1);
    // 20 frames are 0.2 s, less than the fuse of 0.5 s. A neighbour that burned for the full fuse
    // would still be live in the checks below.
    world.scene.runner.RunUntil([&] { return CountLive("Burning") == 0; }, 20, Frame);
    // Time is read once per frame, so the gap may differ from one physics step by up to a frame.
    EXPECT_NEAR(Time::time() - firstBlast, Time::fixedDeltaTime(), Frame + 1e-4);
    EXPECT_EQ(Remaining(chunk, second), 0);
    EXPECT_EQ(CountLive("Blast"), 2);
}

TEST_F(Dynamites, BlastCrossesChunkBordersAndSkipsMissingChunks) {
    Chunk& east = world.MakeChunk({1, 0, 0});
    WorldTestScene::Link(chunk, Direction::right, east);
    FillWithStone(chunk);
    FillWithStone(east);
    const int last = chunk.SideLength - 1;
    const Index centre(last, last, 3);  // on the east border and the top, above which no chunk exists
    chunk.SetVoxelSimple(centre, DynamiteBlock, 0);
    Light(chunk, centre);
    Run(Fuse + 0.05f);
    // Leaves out dy = 1, which would lie above the top of both chunks.
    for (int dy : {-1, 0})
        for (int dz = -1; dz <= 1; ++dz) {
            EXPECT_EQ(east.GetVoxel(0, last + dy, 3 + dz).data, Air);
            EXPECT_EQ(chunk.GetVoxel(last - 1, last + dy, 3 + dz).data, Air);
        }
    // The blast reaches x = 0 in the east chunk and no further, so x = 1 keeps its stone.
    EXPECT_EQ(east.GetVoxel(1, last, 3).data, Stone);
}

TEST_F(Dynamites, BlockOneFortySurvivesAndEmptyVoxelsStayEmpty) {
    const Index centre(3, 3, 3);
    chunk.SetVoxelSimple({2, 3, 3}, Unbreakable, 0);
    chunk.SetVoxelSimple({4, 3, 3}, Stone, 0);
    chunk.SetVoxelSimple(centre, DynamiteBlock, 0);
    Light(chunk, centre);
    Run(Fuse + 0.05f);
    EXPECT_EQ(chunk.GetVoxel(2, 3, 3).data, Unbreakable);
    // The stone is gone, which proves that the blast ran and that the other block really withstood
    // it.
    EXPECT_EQ(chunk.GetVoxel(4, 3, 3).data, Air);
    EXPECT_EQ(Remaining(chunk, centre), 1);
}

TEST_F(Dynamites, EachBurningObjectExplodesOnce) {
    int destroyed = 0;
    const Index centre(3, 3, 3);
    chunk.SetVoxelSimple(centre, DynamiteBlock, 0);
    Light(chunk, centre);
    Dynamite* lit = nullptr;
    for (GameObject* object : Runtime::Current().LiveObjects())
        if (object->name() == "Burning") lit = object->GetComponent<Dynamite>();
    ASSERT_NE(lit, nullptr);
    chunk.SetVoxelSimple({4, 3, 3}, Stone, 0);
    // Called by hand before the fuse ends. The stone is then put back, so a second blast, from the
    // next call or from the fuse, would show as a missing block.
    lit->Explosion();
    destroyed += chunk.GetVoxel(4, 3, 3).data == Air;
    chunk.SetVoxelSimple({4, 3, 3}, Stone, 0);
    lit->Explosion();
    Run(Fuse + 0.05f);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(chunk.GetVoxel(4, 3, 3).data, Stone);
    EXPECT_EQ(CountLive("Blast"), 1);
}

TEST_F(Dynamites, PlacingOrRestoringDynamiteNeverLightsIt) {
    chunk.SetVoxelSimple(0, DynamiteBlock, 0);  // the loader's write
    // Placing goes through the kind's events, unlike the write above. Neither may spawn the
    // burning object, although it is set as the kind's spawnable item.
    world.Place(chunk, {3, 3, 3}, DynamiteBlock);
    Run(Fuse + 0.05f);
    EXPECT_EQ(CountLive("Burning"), 0);
    EXPECT_EQ(chunk.GetVoxelSimple(0).data, DynamiteBlock);
    EXPECT_EQ(chunk.GetVoxel(3, 3, 3).data, DynamiteBlock);
}

}  // namespace
}  // namespace Cubrix::BlockTests
