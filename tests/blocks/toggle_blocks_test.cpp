// Toggle blocks (doors, banners, beds, sofas) and the placement rules of doors, fences, windows, ladders and banners.
#include <gtest/gtest.h>

#include "BehaviourBlocks.h"
#include "platform/core/Transform.h"
#include "platform/render/TextLabel3D.h"
#include "world/BannerInfo.h"

namespace Cubrix::BlockTests {
namespace {

// Gives each test its own one-chunk world with the behaviour blocks. The member order matters:
// chunk is a reference into world, so world has to be constructed first.
class Toggles : public ::testing::Test {
protected:
    void Put(Index at, uint16_t id, uint16_t dir = 0) { chunk.SetVoxelSimple(at, id, dir); }
    const CustomVoxelData& At(Index at) { return chunk.GetVoxel(at); }
    // Clicks the block as it stands now: the id is read back from the voxel, so a second call on
    // an opened door reaches DoorOpen's template and not Door's. The voxel must hold a block whose
    // template carries VoxelEvents, because the component is used unchecked.
    void Toggle(Index at) {
        VoxelInfo info(at, &chunk);
        Engine::GetVoxelTemplate(At(at).data)->GetComponent<VoxelEvents>()->OnButtonClick(ButtonTypes::toggle, info);
    }

    BlockTestScene world{BehaviourBlockOptions()};
    Chunk& chunk = world.MakeChunk({0, 0, 0});
};

TEST_F(Toggles, DoorOpensAndClosesKeepingItsDirection) {
    const Index at(2, 1, 2);
    for (uint16_t dir : {0, 1, 2, 3}) {
        Put(at, Door, dir);
        Toggle(at);
        EXPECT_EQ(At(at).data, DoorOpen);
        EXPECT_EQ(At(at).dir, dir);
        Toggle(at);
        EXPECT_EQ(At(at).data, Door);
        EXPECT_EQ(At(at).dir, dir);
    }
}

// A toggle block without a target stays, and only its own action runs (here: lying down).
TEST_F(Toggles, BedAndSofaSeatThePlayerTurnedByTheirDirection) {
    struct Seat {
        int condition = 0;
        glm::vec3 position{0.0f}, rotation{0.0f};
    } seat;
    VoxelEventsLinks::changeCondition = [&](int condition, glm::vec3 position, glm::vec3 rotation) {
        seat = {condition, position, rotation};
    };
    struct Case {
        uint16_t block, dir;
        int condition;
        float yaw, pitch;
    };
    // A bed gives condition 1 and pitch 270, a sofa condition 2 and pitch 0. For the same
    // direction the sofa's yaw is the bed's less 90, wrapped to a full turn: direction 2 gives 0
    // for the bed and 270 for the sofa. Direction 7 names no side and must fall back to the yaw of
    // direction 0, which is 90.
    const Case cases[] = {
        {Bed, 0, 1, 90, 270},  {Bed, 1, 1, 270, 270}, {Bed, 2, 1, 0, 270},  {Bed, 3, 1, 180, 270},
        {Bed, 7, 1, 90, 270},  {Sofa, 0, 2, 0, 0},    {Sofa, 1, 2, 180, 0}, {Sofa, 2, 2, 270, 0},
        {Sofa, 3, 2, 90, 0},
    };
    const Index at(3, 1, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.block) + " dir " + std::to_string(c.dir));
        Put(at, c.block, c.dir);
        // Clears the last answer, so a toggle that never calls back leaves condition 0, which
        // matches no case, instead of passing on the previous seat.
        seat = {};
        Toggle(at);
        EXPECT_EQ(At(at).data, c.block);
        EXPECT_EQ(seat.condition, c.condition);
        EXPECT_EQ(seat.position, chunk.VoxelIndexToPosition(at));
        // The vector takes pitch first although the table lists yaw first: Bed with direction 0
        // expects (270, 90, 0).
        EXPECT_EQ(seat.rotation, glm::vec3(c.pitch, c.yaw, 0.0f));
    }
}

TEST_F(Toggles, BannerOpensTheTextEditorForItsVoxel) {
    // Stays empty if the callback never runs, and an empty optional equals no index, so the
    // comparison below fails in that case.
    std::optional<Index> edited;
    VoxelEventsLinks::showBannerText = [&](const VoxelInfo& info) { edited = info.index; };
    Put({1, 1, 1}, Banner);
    Toggle({1, 1, 1});
    EXPECT_EQ(edited, Index(1, 1, 1));
    EXPECT_EQ(At({1, 1, 1}).data, Banner);
}

TEST_F(Toggles, RestoredBannerShowsTheTextTheWorldKeeps) {
    GameObject& board = GameObject::CreateTemplate("Board");
    GameObject& text = GameObject::CreateTemplate("Text");
    text.transform().SetParent(&board.transform(), false);
    text.AddComponent<TextLabel3D>();
    world.BehaviourOf<VoxelBannerEvents>(Banner).SpawnableItem = &board;
    BannerInfo& banners = world.scene.engineObject->AddComponent<BannerInfo>();
    world.scene.engine->m_bannerInfo = &banners;
    // The text is stored before either voxel is set, so the label has to pick it up while its
    // board is being spawned.
    banners.AddBannerToInfo(VoxelInfo({2, 3, 1}, &chunk), "HELLO\nWORLD");

    // Flattens (2, 3, 1) as x + y * side + z * side squared. Adding 1 therefore moves one voxel
    // along x, to (3, 3, 1), which is the blank banner.
    const int32_t raw = 2 + 3 * chunk.SideLength + 1 * chunk.SquaredSideLength;
    chunk.SetVoxelSimple(raw, Banner, 1);
    chunk.SetVoxelSimple(raw + 1, Banner, 1);  // a banner nobody wrote on
    GameObject* written = chunk.GetSpawnedObject(Index(2, 3, 1));
    GameObject* blank = chunk.GetSpawnedObject(Index(3, 3, 1));
    ASSERT_NE(written, nullptr);
    ASSERT_NE(blank, nullptr);
    EXPECT_EQ(written->transform().GetChild(0)->gameObject().GetComponent<TextLabel3D>()->text, "HELLO\nWORLD");
    EXPECT_EQ(blank->transform().GetChild(0)->gameObject().GetComponent<TextLabel3D>()->text, "");
}

// CanPlace of the held kind, looking at L with the target T in front of the face.
TEST_F(Toggles, PlacementRules) {
    const Index L(3, 2, 3);
    const Index top(3, 3, 3), bottom(3, 1, 3), side(4, 2, 3), back(3, 2, 2);
    struct Case {
        const char* name;
        uint16_t held, lookedAt;
        Index target;
        bool allowed;
        Index blocked = Index(0, 0, 0);  // a voxel filled first when not the origin
    };
    // A door fills two voxels, so the one above its target must be free as well: for the target
    // (4, 2, 3) that is (4, 3, 3). A looked-at plant is replaced, which lifts the face rule for
    // doors, fences and windows but gives a ladder nothing to hang on.
    const Case cases[] = {
        {"door on top", Door, Stone, top, true},
        {"door on top, voxel above taken", Door, Stone, top, false, Index(3, 4, 3)},
        {"door against a side", Door, Stone, side, false},
        {"door replacing a plant, seen from the side", Door, Plant, side, true},
        {"door replacing a plant with the voxel above taken", Door, Plant, side, false, Index(4, 3, 3)},
        {"fence on top", RuleFence, Stone, top, true},
        {"fence against a side", RuleFence, Stone, side, false},
        {"fence underneath", RuleFence, Stone, bottom, false},
        {"fence replacing a plant", RuleFence, Plant, back, true},
        {"window on top", Window, Stone, top, true},
        {"window against a side", Window, Stone, back, false},
        {"window replacing a plant", Window, Plant, side, true},
        {"ladder against a side", LadderBlock, Stone, side, true},
        {"ladder against the back", LadderBlock, Stone, back, true},
        {"ladder on top", LadderBlock, Stone, top, false},
        {"ladder underneath", LadderBlock, Stone, bottom, false},
        {"ladder against a transparent pane", LadderBlock, Pane, side, false},
        {"ladder against a plant", LadderBlock, Plant, side, false},
        {"ladder against a semi-transparent fence", LadderBlock, RuleFence, side, true},
        {"banner against a side", Banner, Stone, side, true},
        {"banner on top", Banner, Stone, top, false},
        {"banner against a transparent pane", Banner, Pane, side, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The chunk is shared by all rows, so it is emptied first; otherwise the Stone one row
        // puts at (3, 4, 3) would still stand there for the next.
        for (int i = 0; i < chunk.GetDataLength(); ++i) chunk.SetVoxelSimple(chunk.GetVoxelIndex(i), Air, 0);
        Put(L, c.lookedAt);
        if (c.blocked != Index(0, 0, 0)) Put(c.blocked, Stone);
        // The first index is the voxel looked at and the second the one to be filled; CanPlace
        // needs both to tell a top face from a side.
        VoxelInfo info(L, c.target, &chunk);
        EXPECT_EQ(world.BehaviourOf<VoxelEvents>(c.held).CanPlace(info), c.allowed);
    }
}

}  // namespace
}  // namespace Cubrix::BlockTests
