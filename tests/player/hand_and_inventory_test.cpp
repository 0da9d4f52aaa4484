/*
 * Follows a block event number from the player to an arm swing, and from an event in the swing's
 * clip to the button pressed on the camera's sender. It also checks which model the held block
 * shows and how a player sets its look range and turning speed. HandTest hangs an arms object with
 * a hand-built animator on the scene's camera and gives it to the player. Clip events fire as the
 * animation advances, so frames must run between setting a block event and reading the button.
 */
#include <gtest/gtest.h>

#include <memory>

#include "PlayerTestScene.h"
#include "creatures/VoxelCharacterEvents.h"
#include "platform/animation/Animator.h"
#include "player/Inventory.h"
#include "player/PlayerAnimationController.h"
#include "world/Voxel.h"

namespace Cubrix::Testing {
namespace {

// Arm swings whose events fire a moment into the clip, as the first-person content does.
std::shared_ptr<AnimatorController> ArmSwings() {
    // Makes a state and a clip named after the event, which fires at 0.1 s. The later event at 0.3
    // s does not name a swing.
    auto swing = [](const char* event) {
        auto clip = std::make_shared<AnimationClip>();
        clip->name = event;
        clip->events.push_back({0.1f, event});
        clip->events.push_back({0.3f, "Unrelated"});
        return AnimatorState{event, clip};
    };
    auto controller = std::make_shared<AnimatorController>();
    // The arms have to be the second layer, since the tests read their state at index 1.
    controller->layers.push_back({"Base", {{"Idle", nullptr}}, "", {}});
    // "Attack" and "FPS_Idle" have no clip, so entering them can fire no event.
    controller->layers.push_back(
        {"Arms", {{"FPS_Idle", nullptr}, swing("AddBlock"), swing("RemoveBlock"), {"Attack", nullptr}}, "FPS_Idle", {}});
    return controller;
}

struct HandTest : ::testing::Test {
    HandTest() {
        GameObject& arms = GameObject::Create("Arms");
        arms.transform().SetParent(&scene.camera->transform(), false);
        animator = &arms.AddComponent<Animator>();
        animator->controller = ArmSwings();
        arms.AddComponent<PlayerAnimationController>();
        scene.player->firstPerson.animator = animator;
        // Runs one step so the new components are started before a test uses them.
        scene.runner.Step();
    }
    // The block list is global and would carry its entries into the next test. This body runs
    // before the scene member is destroyed.
    ~HandTest() override { Engine::Blocks.clear(); }

    PlayerTestScene scene;
    Animator* animator = nullptr;
};

TEST_F(HandTest, SwingEventsPressTheSendersButton) {
    struct Case {
        int blockEvent;
        const char* state;
        ButtonTypes pressed;
    };
    for (const Case c : {Case{1, "AddBlock", ButtonTypes::add}, Case{2, "RemoveBlock", ButtonTypes::delete_},
                         Case{3, "Attack", ButtonTypes::none}, Case{0, "FPS_Idle", ButtonTypes::none}}) {
        // The sender keeps its last button, so it is cleared before each case.
        scene.sender->lastClickedButton = ButtonTypes::none;
        scene.player->SetCurrentBlockEvent(c.blockEvent);
        EXPECT_EQ(scene.player->CurrentBlockEvent(), c.blockEvent);
        // Twenty frames are about a third of a second, well past the event at 0.1 s. The cases
        // without a clip use up the whole wait and must still show no button.
        scene.runner.RunUntil([&] { return scene.sender->lastClickedButton != ButtonTypes::none; }, 20, kFrame);
        EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(1).IsName(c.state)) << c.state;
        EXPECT_EQ(scene.sender->lastClickedButton, c.pressed) << c.state;
    }
}

TEST_F(HandTest, UnknownBlockEventIsKeptAndPlaysNothing) {
    scene.player->SetCurrentBlockEvent(1);
    scene.runner.Step();
    // No state belongs to 7: the number is stored, but the arms stay in the swing they were in.
    scene.player->SetCurrentBlockEvent(7);
    scene.runner.Step();
    EXPECT_EQ(scene.player->CurrentBlockEvent(), 7);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(1).IsName("AddBlock"));
}

TEST_F(HandTest, HeldBlockShowsItsModelOrTheCreaturesOrNothing) {
    // Blocks are looked up by their index, so ids 0 to 7 are filled in order. Only 5 carries the
    // creature component.
    for (int id = 0; id < 8; ++id) {
        GameObject& block = GameObject::CreateTemplate("Block" + std::to_string(id));
        Engine::Blocks.emplace_back(&block.AddComponent<Voxel>());
        if (id == 5) block.AddComponent<VoxelCharacterEvents>();
    }
    GameObject& items = GameObject::Create("Items");
    // Adds an item under its group and creates the group at first use. Items start inactive, so
    // one found active was switched on by the inventory.
    auto addItem = [&](const char* group, const char* name) {
        Transform* parent = items.transform().Find(group);
        if (!parent) {
            GameObject& g = GameObject::Create(group);
            g.transform().SetParent(&items.transform(), false);
            parent = &g.transform();
        }
        GameObject& item = GameObject::Create(name);
        item.transform().SetParent(parent, false);
        item.SetActive(false);
        return &item;
    };
    GameObject* block3 = addItem("Blocks", "Block_3");
    GameObject* block5 = addItem("Blocks", "Block_5");
    GameObject* char5 = addItem("Characters", "Char_5");
    scene.player->m_blockInventory = &items;
    Inventory& inventory = scene.player->gameObject().AddComponent<Inventory>();

    inventory.SetHeldBlock(3);
    EXPECT_EQ(Inventory::HeldBlock(), 3);
    EXPECT_TRUE(block3->activeSelf());
    // Id 5 has both a block model and a creature model; the creature component decides for the
    // latter. The model shown before is hidden.
    inventory.SetHeldBlock(5);
    EXPECT_EQ(scene.player->m_currentInvID, 5);
    EXPECT_FALSE(block3->activeSelf());
    EXPECT_FALSE(block5->activeSelf());
    EXPECT_TRUE(char5->activeSelf());
    // Id 7 has no item at all: the previous model is hidden and the current object is cleared, but
    // the id still counts as held.
    inventory.SetHeldBlock(7);
    EXPECT_EQ(Inventory::HeldBlock(), 7);
    EXPECT_FALSE(char5->activeSelf());
    EXPECT_FALSE(scene.player->currentInventoryObject);
    // The held id is static, so it is put back for later tests.
    Inventory::SetHeldBlock(0);
}

TEST(CameraModeTest, ShortensTheLookRangeAndHangsTheItemsAtTheHand) {
    PlayerTestScene scene;
    // A second player, set up before it starts, as the scene does it.
    GameObject& object = GameObject::Create("Rig");
    // Inactive while the fields are filled in, so the player starts with its hand, items and range
    // already set.
    object.SetActive(false);
    GameObject& hand = GameObject::Create("Hand");
    hand.transform().SetPosition({3, 4, 5});
    GameObject& items = GameObject::Create("Items");
    items.transform().SetPosition({-7, 0, 2});
    items.transform().SetLocalScale({2, 2, 2});
    scene.sender->Range = 8.0f;
    PlayerController& player = object.AddComponent<PlayerController>();
    player.cameraEventsSender = scene.sender;
    player.eventRange = 3;
    player.firstPerson.inventoryPoint = &hand.transform();
    player.m_blockInventory = &items;
    object.SetActive(true);
    scene.runner.Step(kFrame);
    // The range is shortened by eventRange: 8 - 3 = 5.
    EXPECT_FLOAT_EQ(scene.sender->Range, 5.0f);
    // The items become a child of the hand, and their own offset and double scale are reset to the
    // hand's place and 1.
    EXPECT_EQ(items.transform().parent(), &hand.transform());
    EXPECT_EQ(items.transform().position(), glm::vec3(3, 4, 5));
    EXPECT_EQ(items.transform().localScale(), glm::vec3(1.0f));
}

TEST_F(HandTest, SensitivityMultiplierScalesBothRotatorsFromTheBase) {
    SimpleMouseRotator& body = *scene.player->simpleRotator;
    body.lSensitivityX = 20.0f;
    body.lSensitivityY = 10.0f;
    // Each call multiplies the base values and replaces the last result: after 1.5 and then 2, 20
    // gives 40. Compounding would give 60. The camera's rotator takes its values from the body's
    // base as well.
    scene.player->MultiplySensitivity(1.5f);
    scene.player->MultiplySensitivity(2.0f);
    for (SimpleMouseRotator* rotator : {&body, scene.player->firstPerson.cameraRotator.get()}) {
        EXPECT_FLOAT_EQ(rotator->sensitivityX, 40.0f);
        EXPECT_FLOAT_EQ(rotator->sensitivityY, 20.0f);
    }
}

}  // namespace
}  // namespace Cubrix::Testing
