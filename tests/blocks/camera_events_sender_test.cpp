// The look step: a real voxel raycast from the main camera against chunk colliders built by the
// mesh workers, the selection frame, the toggle button and the delivery of HUD buttons.
#include <gtest/gtest.h>

#include "BlockTestScene.h"
#include "blocks/CameraEventsSender.h"
#include "meshing/MeshingTestScene.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"

namespace Cubrix::BlockTests {
namespace {

SceneOptions MeshedBlockOptions() {
    SceneOptions options = BlockOptions();
    options.setup = [base = options.setup](WorldSetup& setup) {
        base(setup);
        // The look ray needs chunk colliders, and those come out of mesh building.
        setup.engine.settings.generateMeshes = true;
    };
    return options;
}

class CameraEvents : public ::testing::Test {
protected:
    // The comma runs AddMeshing before MakeChunk, so the chunk is made with a mesh creator. This
    // needs world to be declared before chunk, since members are initialised in that order.
    CameraEvents() : chunk((Testing::AddMeshing(world.scene), world.MakeChunk({0, 0, 0}))) {
        eye.SetTag("MainCamera");
        eye.AddComponent<Camera>();
        // The block the tests look at has z = 2, which is 3.5 from here and so within the Range of
        // 6.
        eye.transform().SetPosition({2, 1, -1.5f});  // looking along +z at the row z = 2
        // Replaces the camera link that BlockTestScene set in its constructor.
        VoxelEventsLinks::playerCamera = [e = Ref<GameObject>(eye)] { return &e->transform(); };
        VoxelEventsLinks::enableToggle = [this](bool enable) { toggleShown = enable; };
        VoxelEventsLinks::turnOnToggle = [this](bool on) { toggleOn = on; };
        VoxelEventsLinks::playerCondition = [this] { return condition; };
        VoxelEventsLinks::changeCondition = [this](int to, glm::vec3, glm::vec3) { conditionChanges.push_back(to); };
        // Switched off while the component is added, so the sender wakes with Range already set.
        // On an active object it would wake at once and replace a Range that is not positive, as
        // the last test shows.
        eye.SetActive(false);
        sender = &eye.AddComponent<CameraEventsSender>();
        sender->Range = 6.0f;
        eye.SetActive(true);  // finds the selection frame while it is still active
        selection.SetActive(false);
    }

    // Writes blocks and lets the mesh workers build the chunk's colliders.
    void Build(std::initializer_list<std::pair<Index, uint16_t>> blocks) {
        for (const auto& [at, id] : blocks) chunk.SetVoxelSimple(at, id, 0);
        // The order matters: the mesh is built from the blocks written above, the held work then
        // has to be run, and a frame follows before a test looks at the block.
        chunk.MeshCreator->RebuildMesh();
        work.RunAll();
        world.scene.runner.Step();
    }
    void Press(ButtonTypes button) {
        // Sets the field directly and runs one frame to deliver it. The work is run afterwards for
        // a rebuild the edit may have asked for.
        sender->lastClickedButton = button;
        world.scene.runner.Step();
        work.RunAll();
    }

    Testing::HeldWork work;
    BlockTestScene world{MeshedBlockOptions()};
    Chunk& chunk;  // made after the template gets its mesh creator
    GameObject& selection = GameObject::Create("selected block graphics");
    GameObject& eye = GameObject::Create("Main Camera");
    CameraEventsSender* sender = nullptr;
    bool toggleShown = false, toggleOn = false;
    int condition = 0;
    std::vector<int> conditionChanges;
};

TEST_F(CameraEvents, TheLookedAtBlockGetsTheSelectionFrameAndTheAddButton) {
    Build({{{2, 1, 2}, Stone}});
    world.scene.runner.Step();
    EXPECT_EQ(sender->SelectedBlockGraphics.get(), &selection);
    EXPECT_TRUE(selection.activeSelf());
    EXPECT_EQ(selection.transform().position(), glm::vec3(2, 1, 2));
    EXPECT_FALSE(toggleShown);

    Press(ButtonTypes::add);
    // The ray comes from the -z side, so the voxel in front of the block is z = 1, and the held
    // Stone goes there.
    EXPECT_EQ(chunk.GetVoxel(2, 1, 1).data, Stone);
    // A delivered press is cleared, or the next frame would act on it again.
    EXPECT_EQ(sender->lastClickedButton, ButtonTypes::none);
}

TEST_F(CameraEvents, OnlyTheLastPressOfAFrameIsDelivered) {
    Build({{{2, 1, 2}, Stone}});
    // No frame runs before Press overwrites this value. Had both presses been delivered, z = 1
    // would hold a stone.
    sender->lastClickedButton = ButtonTypes::add;
    Press(ButtonTypes::delete_);
    EXPECT_EQ(chunk.GetVoxel(2, 1, 2).data, Air);
    EXPECT_EQ(chunk.GetVoxel(2, 1, 1).data, Air);
}

TEST_F(CameraEvents, APressWithNothingHitIsDroppedAtTheEndOfTheFrame) {
    Build({{{2, 1, 2}, Stone}});
    eye.transform().SetEulerAngles({0, 180, 0});  // looking away from the block
    Press(ButtonTypes::add);
    EXPECT_EQ(sender->lastClickedButton, ButtonTypes::none);
    EXPECT_FALSE(selection.activeSelf());
    EXPECT_FALSE(toggleShown);
    eye.transform().SetEulerAngles({0, 0, 0});
    // The block is in view again, so an add press that had been kept would now put a stone at z =
    // 1.
    world.scene.runner.Step();
    EXPECT_EQ(chunk.GetVoxel(2, 1, 1).data, Air);
}

TEST_F(CameraEvents, AToggleBlockShowsTheButtonInTheOppositeStateAndTakesThePress) {
    Build({{{2, 1, 2}, Lamp}});
    world.scene.runner.Step();
    EXPECT_TRUE(toggleShown);
    EXPECT_FALSE(toggleOn);  // the lamp kind is the switched-on state
    Press(ButtonTypes::toggle);
    // Stone is the kind that Lamp names as its toggle partner.
    EXPECT_EQ(chunk.GetVoxel(2, 1, 2).data, Stone);
}

TEST_F(CameraEvents, SittingOrLyingTheToggleButtonOnlyMakesThePlayerStand) {
    Build({{{2, 1, 2}, Lamp}});
    for (int posture : {1, 2}) {
        condition = posture;
        conditionChanges.clear();
        // Shown by hand, so the check below proves that the sender hides it.
        selection.SetActive(true);
        Press(ButtonTypes::toggle);
        EXPECT_TRUE(toggleShown);
        EXPECT_FALSE(toggleOn);
        EXPECT_FALSE(selection.activeSelf());
        // One request to go to 0 is expected. The link only records it, so condition keeps the
        // posture, and the lamp must not take the press as well.
        EXPECT_EQ(conditionChanges, std::vector<int>{0});
        EXPECT_EQ(chunk.GetVoxel(2, 1, 2).data, Lamp);
    }
}

TEST(CameraEventsRange, ANonPositiveRangeBecomesFiveWithAWarning) {
    BlockTestScene world;
    // Must exist before the component is added, because the warning comes during AddComponent.
    LogCapture log;
    GameObject& eye = GameObject::Create("Main Camera");
    CameraEventsSender& sender = eye.AddComponent<CameraEventsSender>();
    EXPECT_EQ(sender.Range, 5.0f);
    EXPECT_TRUE(log.Contains("Zenthor: CameraEventSender.Range must be greater than 0. Setting Range to 5."));
    EXPECT_FALSE(sender.SelectedBlockGraphics);
}

}  // namespace
}  // namespace Cubrix::BlockTests
