// Water flow on small worlds: spreading, drying up, falling, meeting, obstacles and chunk borders.
#include <gtest/gtest.h>

#include "BlockTestScene.h"

namespace Cubrix::BlockTests {
namespace {

// "source", "middle/<dir>" or "end/<dir>" for water records, else the id.
std::string KindOf(const CustomVoxelData& v) {
    if (IsSourceId(v.data)) return "source";
    // IsSourceId has to be asked first, since source ids match neither range below. The ranges
    // rely on the id order Middle < End < BlockCount: an id in the first range with dir 3 becomes
    // "middle/3", while Stone falls through all three checks and becomes "1".
    if (v.data >= Middle && v.data < End) return "middle/" + std::to_string(v.dir);
    if (v.data >= End && v.data < BlockCount) return "end/" + std::to_string(v.dir);
    return std::to_string(v.data);
}

// One voxel's expected record. Both the id and the flow direction are compared, so water of the
// right kind that flows the wrong way still fails.
struct Expect {
    Index at;
    uint16_t id;
    uint16_t dir;
};

class Water : public ::testing::Test {
protected:
    // The body runs after the member initialisers, so the chunk already exists when the floor is
    // laid. The tests that build their own scene keep the same order: MakeChunk first, then Floor.
    Water() { world.Floor(); }

    void ExpectRecords(const std::vector<Expect>& expected) {
        for (const Expect& e : expected) {
            const CustomVoxelData& v = chunk.GetVoxel(e.at);
            // The position goes into the message because one call checks a whole list, and the
            // line number alone would not tell which voxel differs.
            EXPECT_EQ(v.data, e.id) << e.at.ToString();
            EXPECT_EQ(v.dir, e.dir) << e.at.ToString();
        }
    }
    // Runs the water until it comes to rest; a false result means it did not settle. The assertion
    // leaves only this helper, so the calling test still goes on to its own checks.
    void Settle() { ASSERT_TRUE(world.SettleWater()); }

    BlockTestScene world;
    // Must stay declared after world: members are initialised in declaration order, and this one
    // is made by a call on world.
    Chunk& chunk = world.MakeChunk({0, 0, 0});
};

TEST_F(Water, ASourceOnFlatGroundSpreadsOneMiddleAndOneEndStepEachWayAndStops) {
    // The source keeps its id and dir 0. The table below fixes the direction numbers the other
    // tests rely on: 3 flows to +x, 2 to -x, 0 to +z and 1 to -z, and a flow keeps its number from
    // the middle step to the end step.
    world.Place(chunk, {4, 1, 4}, SourceTop);
    Settle();
    ExpectRecords({
        {{4, 1, 4}, SourceTop, 0},
        {{5, 1, 4}, Middle, 3}, {{6, 1, 4}, End, 3},  // +x
        {{3, 1, 4}, Middle, 2}, {{2, 1, 4}, End, 2},  // -x
        {{4, 1, 5}, Middle, 0}, {{4, 1, 6}, End, 0},  // +z
        {{4, 1, 3}, Middle, 1}, {{4, 1, 2}, End, 1},  // -z
    });
    // One source, four middle and four end records make 9. The list above only proves that these
    // voxels are right; the count proves that no water went anywhere else, such as onto a
    // diagonal.
    EXPECT_EQ(BlockTestScene::Waters(chunk).size(), 9u);
}

TEST_F(Water, RemovingTheSourceDriesTheWholeFlow) {
    world.Place(chunk, {4, 1, 4}, SourceTop);
    Settle();
    VoxelInfo source(Index(4, 1, 4), &chunk);
    // Only the source is taken away. The eight flow records around it have to find out for
    // themselves that they lost their parent, which is why the water is settled a second time.
    Voxel::DestroyBlock(source);
    Settle();
    EXPECT_TRUE(BlockTestScene::Waters(chunk).empty()) << ::testing::PrintToString(BlockTestScene::Waters(chunk));
}

TEST_F(Water, ASourceInTheAirOnlyFallsAndPoolsWhereItLands) {
    // Three air voxels, y 3 down to 1, lie between this source and the floor.
    world.Place(chunk, {4, 4, 4}, SourceTop);
    Settle();
    // The column below takes bottom sources; nothing spreads sideways above the floor.
    ExpectRecords({{{4, 3, 4}, SourceBottom, 0}, {{4, 2, 4}, SourceBottom, 0}});
    // One +x side is checked at each height of the column, including the height of the placed
    // source itself.
    for (Index side : {Index(5, 4, 4), Index(5, 3, 4), Index(5, 2, 4)}) EXPECT_EQ(chunk.GetVoxel(side).data, Air);
    // At the floor the water stands on ground and flows out.
    EXPECT_TRUE(IsSourceId(chunk.GetVoxel(4, 1, 4).data));
    // The landing voxel behaves like a source placed on the ground: the same middle and end steps
    // with direction 3 as on flat ground.
    ExpectRecords({{{5, 1, 4}, Middle, 3}, {{6, 1, 4}, End, 3}});
}

TEST_F(Water, FlowOverAStepFallsAndSpreadsAgainBelow) {
    // Raises the floor by one for x 0 to 3 over the full depth of the chunk. The source at x 3
    // then stands on the last raised column, and its first +x step at x 4 is already over the
    // edge.
    for (int x = 0; x <= 3; ++x)
        for (int z = 0; z < 8; ++z) chunk.SetVoxelSimple(x, 1, z, Stone, 0);
    world.Place(chunk, {3, 2, 4}, SourceTop);
    Settle();
    // The middle water over the edge drops a source below, which spreads along the lower floor.
    // Shapes depend on the order of updates; kinds and flow directions do not.
    EXPECT_EQ(KindOf(chunk.GetVoxel(4, 2, 4)), "middle/3");
    // The voxel under the overhanging middle water is a source, so the flow starts again at full
    // length: middle at x 5 and end at x 6, though the upper flow was already one step from its
    // source.
    EXPECT_TRUE(IsSourceId(chunk.GetVoxel(4, 1, 4).data));
    EXPECT_EQ(KindOf(chunk.GetVoxel(5, 1, 4)), "middle/3");
    EXPECT_EQ(KindOf(chunk.GetVoxel(6, 1, 4)), "end/3");
    EXPECT_EQ(KindOf(chunk.GetVoxel(4, 1, 5)), "middle/0");
}

TEST_F(Water, FlowsThatMeetTurnIntoSources) {
    // The sources are four apart. Each sends middle water one step inward, to x 2 and x 4, and
    // both flows reach for x 3. The meeting there has to turn the whole row from 1 to 5 into
    // sources.
    world.Place(chunk, {1, 1, 4}, SourceTop);
    world.Place(chunk, {5, 1, 4}, SourceTop);
    Settle();
    for (int x = 1; x <= 5; ++x) EXPECT_TRUE(IsSourceId(chunk.GetVoxel(x, 1, 4).data)) << x;
}

TEST(WaterObstacles, AFlowIntoAnObstacleBecomesASourceButPassesPlantsAndFences) {
    // The obstacle sits where the end water would land, so middleBecomes describes the voxel
    // before it and obstacleAfter the obstacle's own voxel. Both are in KindOf's notation, where
    // "1" is the id of Stone and "5" that of Fence.
    struct Case {
        const char* name;
        uint16_t obstacle;
        std::string middleBecomes;
        std::string obstacleAfter;
    };
    const Case cases[] = {
        {"stone", Stone, "source", "1"},
        {"plant: the end water replaces it", Plant, "middle/3", "end/3"},
        {"fence: semi-transparent, kept", Fence, "middle/3", "5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scene for each case, so water left by one obstacle cannot reach the next.
        BlockTestScene scene;
        Chunk& own = scene.MakeChunk({0, 0, 0});
        scene.Floor();
        // The obstacle is set before the source is placed, so the flow meets it on its first
        // spread.
        own.SetVoxelSimple(6, 1, 4, c.obstacle, 0);
        scene.Place(own, {4, 1, 4}, SourceTop);
        ASSERT_TRUE(scene.SettleWater());
        EXPECT_EQ(KindOf(own.GetVoxel(5, 1, 4)), c.middleBecomes);
        EXPECT_EQ(KindOf(own.GetVoxel(6, 1, 4)), c.obstacleAfter);
    }
}

TEST_F(Water, WaterAboveMakesAFlowASourceOfTheBottomList) {
    world.Place(chunk, {4, 1, 4}, SourceTop);
    Settle();
    // Placed water wakes only itself; a change next to the flow wakes the middle water below.
    world.Place(chunk, {5, 2, 4}, SourceTop);
    Engine::RequestWaterUpdate(chunk.GetVoxelInfo(Index(5, 1, 4)));
    Settle();
    EXPECT_TRUE(IsSourceId(chunk.GetVoxel(5, 1, 4).data));
    const uint16_t below = chunk.GetVoxel(5, 1, 4).data;
    // The ids from SourceBottom up to Middle form the bottom list. Being a source is not enough
    // here, because the top list would pass that check as well.
    EXPECT_TRUE(below >= SourceBottom && below < Middle) << below;
}

TEST(WaterAcrossChunks, FlowsIntoALinkedNeighbourAndNeverIntoAMissingOne) {
    BlockTestScene world;
    Chunk& west = world.MakeChunk({0, 0, 0});
    Chunk& east = world.MakeChunk({1, 0, 0});
    // The link makes x 0 of the east chunk the +x neighbour of x 7 in the west chunk. The east
    // chunk gets no such link on its own right side.
    WorldTestScene::Link(west, Direction::right, east);
    world.Floor();
    world.Place(west, {7, 1, 4}, SourceTop);
    world.Place(east, {7, 1, 4}, SourceTop);  // its +x neighbour chunk does not exist
    ASSERT_TRUE(world.SettleWater());
    // The border does not shorten the flow: the middle step lands on the first voxel of the east
    // chunk and the end step on the second, just as inside one chunk.
    EXPECT_EQ(east.GetVoxel(0, 1, 4).data, Middle);
    EXPECT_EQ(east.GetVoxel(0, 1, 4).dir, 3);
    EXPECT_EQ(east.GetVoxel(1, 1, 4).data, End);
    EXPECT_EQ(east.GetVoxel(6, 1, 4).data, Middle);  // the east source still flows west
    // The source beside the missing chunk keeps the plain SourceTop id, so the absent neighbour is
    // not counted as a water side.
    EXPECT_EQ(east.GetVoxel(7, 1, 4).data, SourceTop);
}

TEST(WaterShapes, GetCurrentWaterPicksTheShapeFromTheSides) {
    BlockTestScene world;
    using D = Direction;
    using T = VoxelWaterEvents::Type;
    // GetCurrentWater is called directly on a bare component, with no chunk or queue, so the cases
    // depend only on their arguments.
    VoxelWaterEvents rules;
    struct Case {
        T type;
        std::vector<D> sides;
        uint16_t dir;
        uint16_t id, newDir;
    };
    // For sources the shape follows the number of level sides: none gives 0, one gives 1, two
    // neighbouring sides 2, two opposite sides 3, three 4 and four 5. Up switches to the bottom
    // list. A flow needs the side it came from: with dir 3 it runs to +x, so left must be present,
    // and {down, right} alone gives Air. An end flow with dir 0 also dries up when forward is
    // present.
    const Case cases[] = {
        {T::Source, {D::down}, 0, SourceTopShape(0), 0},
        {T::Source, {D::down, D::up}, 0, SourceBottomShape(0), 0},
        {T::Source, {D::down, D::forward}, 0, SourceTopShape(1), 1},
        {T::Source, {D::down, D::left, D::back}, 0, SourceTopShape(2), 3},
        {T::Source, {D::down, D::right, D::left}, 0, SourceTopShape(3), 2},
        {T::Source, {D::down, D::right, D::forward, D::back}, 0, SourceTopShape(4), 2},
        {T::Source, {D::down, D::right, D::left, D::forward, D::back}, 0, SourceTopShape(5), 0},
        {T::Middle, {D::down, D::left}, 3, MiddleShape(0), 3},                       // P only
        {T::Middle, {D::down, D::left, D::right, D::back}, 3, MiddleShape(6), 3},    // F and R
        {T::Middle, {D::down, D::back, D::forward, D::left, D::right}, 0, MiddleShape(7), 0},
        {T::Middle, {D::down, D::right}, 3, Air, 0},                                 // no parent side
        {T::Middle, {D::down, D::up, D::left}, 3, SourceBottomShape(1), 3},          // water above
        {T::End, {D::down, D::back, D::left, D::right}, 0, EndShape(3), 0},
        {T::End, {D::down, D::back, D::forward}, 0, Air, 0},                         // never F
    };
    for (const Case& c : cases) {
        // The kind is given both as the field and as the argument, so the two agree in each case.
        rules.m_type = c.type;
        const VoxelWaterEvents::WaterRecord got = rules.GetCurrentWater(c.type, c.sides, c.dir);
        EXPECT_EQ(got.id, c.id) << static_cast<int>(c.type) << " " << ::testing::PrintToString(c.sides.size());
        EXPECT_EQ(got.dir, c.newDir);
    }
}

}  // namespace
}  // namespace Cubrix::BlockTests
