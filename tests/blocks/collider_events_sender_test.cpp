// Enter and stay events for the block an object stands in.
#include <gtest/gtest.h>

#include "BlockTestScene.h"
#include "blocks/ColliderEventsSender.h"

namespace Cubrix::BlockTests {
namespace {

// Water that records which event it got.
class RecordingWater : public VoxelWaterEvents {
public:
    // AddComponent creates the object without arguments, so the list is attached afterwards. Both
    // handlers use it unchecked, so it must be set before the first event.
    std::vector<std::string>* events = nullptr;
    // Records first and then calls the base handler, so the swim and camera effect hooks still
    // fire.
    void OnBlockEnter(GameObject& object, VoxelInfo& info) override {
        events->push_back("enter " + info.index.ToString());
        VoxelWaterEvents::OnBlockEnter(object, info);
    }
    void OnBlockStay(GameObject& object, VoxelInfo& info) override {
        events->push_back("stay " + info.index.ToString());
        VoxelWaterEvents::OnBlockStay(object, info);
    }
};

// Turns the Bare kind into water by adding the recording behaviour to its template and removing
// its collider. The hooks collect what the events cause.
class ColliderEvents : public ::testing::Test {
protected:
    ColliderEvents() {
        RecordingWater& water = world.Template(Bare)->AddComponent<RecordingWater>();
        water.events = &events;
        Engine::Blocks[Bare]->VColliderType = ColliderType::none;
        VoxelEventsLinks::playerJumpOver = [this](float force) { pushes.push_back(force); };
        VoxelEventsLinks::playerSwim = [this](bool value) { swims += value ? 1 : 0; };
        VoxelEventsLinks::showCameraEffect = [this](bool enable) { underwater.push_back(enable); };
        sender.height = 0.5f;
    }
    // One call is one frame, so repeating a position is what produces a stay event.
    void StandAt(glm::vec3 position) {
        world.player.transform().SetPosition(position);
        world.scene.runner.Step();
    }

    BlockTestScene world;
    Chunk& chunk = world.MakeChunk({0, 0, 0});
    ColliderEventsSender& sender = world.player.AddComponent<ColliderEventsSender>();
    std::vector<std::string> events;
    std::vector<float> pushes;
    std::vector<bool> underwater;
    int swims = 0;
};

TEST_F(ColliderEvents, StandingInWaterEntersOnceThenStaysAndTheNextVoxelEntersAgain) {
    chunk.SetVoxelSimple(2, 2, 2, Bare, 0);
    chunk.SetVoxelSimple(3, 2, 2, Bare, 0);
    chunk.SetVoxelSimple(2, 3, 2, Bare, 0);  // water above the first voxel
    StandAt({2, 1.6f, 2});
    StandAt({2, 1.6f, 2});
    StandAt({2, 1.6f, 2});
    StandAt({3, 1.6f, 2});
    EXPECT_EQ(events, (std::vector<std::string>{"enter 2,2,2", "stay 2,2,2", "stay 2,2,2", "enter 3,2,2"}));
    // Both enter and stay report swimming: two enters and two stays give 4.
    EXPECT_EQ(swims, 4);
    // Under water when water is above, or when the player is below the water voxel's centre.
    EXPECT_EQ(underwater, (std::vector<bool>{true, true, true, true}));
    EXPECT_TRUE(pushes.empty());
    EXPECT_EQ(sender.voxelObject.get(), world.Template(Bare));
}

// The player at 2.2 is above the voxel centre at 2 and has no water overhead, so neither condition
// for being under water holds.
TEST_F(ColliderEvents, APlayerAboveTheCentreOfOpenWaterIsNotUnderWater) {
    chunk.SetVoxelSimple(2, 2, 2, Bare, 0);
    sender.height = 0.0f;
    StandAt({2, 2.2f, 2});
    EXPECT_EQ(underwater, std::vector<bool>{false});
}

TEST_F(ColliderEvents, SolidBlocksPushOutPlantsRaiseNothing) {
    chunk.SetVoxelSimple(2, 2, 2, Stone, 0);
    chunk.SetVoxelSimple(4, 2, 2, Plant, 0);
    StandAt({2, 1.6f, 2});
    StandAt({2, 1.6f, 2});
    StandAt({4, 1.6f, 2});
    StandAt({4, 1.6f, 2});
    // Stone pushes with 10 on enter and 5 on stay. The two frames in the plant add nothing, yet
    // LastIndex still moves to the plant's voxel.
    EXPECT_EQ(pushes, (std::vector<float>{10.0f, 5.0f}));
    EXPECT_EQ(sender.LastIndex, Index(4, 2, 2));
}

TEST_F(ColliderEvents, OutsideEveryChunkNothingIsSentAndTheLastVoxelIsKept) {
    chunk.SetVoxelSimple(2, 2, 2, Bare, 0);
    StandAt({2, 1.6f, 2});
    // x = 100 lies in no chunk, so this frame leaves LastIndex and LastChunk alone. Coming back to
    // the same voxel therefore counts as a stay and not as a second enter.
    StandAt({100, 1.6f, 2});
    EXPECT_EQ(sender.LastIndex, Index(2, 2, 2));
    EXPECT_EQ(sender.LastChunk.get(), &chunk);
    StandAt({2, 1.6f, 2});
    EXPECT_EQ(events, (std::vector<std::string>{"enter 2,2,2", "stay 2,2,2"}));
}

}  // namespace
}  // namespace Cubrix::BlockTests
