// Treasures: the drop table per destroyed block, the pickups, and the chest menus' videos and claim.
#include "rewards/TreasureController.h"

#include "RewardFixture.h"
#include "blocks/VoxelEventsLinks.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "rewards/TreasureObject.h"

namespace Cubrix {
namespace {

// A null parent makes a root object. Children get their index from the order of the calls, and the
// chest menus are read by child index, so calls can't be reordered freely.
GameObject& Node(const std::string& name, GameObject* parent, bool text = false) {
    GameObject& object = GameObject::Create(name);
    if (parent) object.transform().SetParent(&parent->transform(), false);
    if (text) object.AddComponent<Text>();
    return object;
}
std::string TextOf(GameObject* object) { return object->GetComponent<Text>()->text; }

// A pickup marked for destruction can still be in the live list until a later step, so it is left
// out. The templates carry the same component but don't show up here: one drop counts as exactly
// one.
int CountPickups(ETreasureType type) {
    int count = 0;
    for (GameObject* live : Runtime::Current().LiveObjects()) {
        const TreasureObject* pickup = live->GetComponent<TreasureObject>();
        if (pickup && pickup->m_type == type && !pickup->destroyPending()) ++count;
    }
    return count;
}

// Wires a treasure controller by hand with pickup templates and both chest menus, then adds a
// player whose collider the tests hand straight to the pickups, with no physics contact needed.
class TreasureTest : public test::RewardFixture {
protected:
    TreasureTest() {
        GameObject& root = Node("Treasures", nullptr);
        treasures = &root.AddComponent<TreasureController>();
        // There is no template for the platinum chest on purpose of the drop table test, which
        // expects such a roll to drop nothing.
        for (ETreasureType type : {ETreasureType::coin, ETreasureType::bronzeChest, ETreasureType::silverChest, ETreasureType::goldChest}) {
            GameObject& pickup = GameObject::CreateTemplate("Treasure");
            TreasureObject& treasure = pickup.AddComponent<TreasureObject>();
            treasure.m_type = type;
            // The range is this narrow so that a coin pickup is worth 5 in the tests. The chests'
            // 300 and 400 don't come from it.
            treasure.m_valueRange = {5.0f, 6.0f};
            treasures->m_treasureObjects.push_back(&pickup);
        }
        // Closed menu: panel / group / entry, the group's child 3 holding the coin text at child 1.
        // Open menu: panel / group / entry with the coin text at child 2, the group's child 4 the
        // double button with its text at child 1.
        GameObject& closedPanel = Node("ClosedMenu", &root);
        GameObject& openPanel = Node("OpenMenu", &root);
        // Bronze, silver and gold in this order, as OpenEntry() finds a chest's menu at its type
        // less 2.
        for (int chest = 0; chest < 3; ++chest) {
            GameObject& closedGroup = Node("Group", &closedPanel);
            treasures->m_closedChestMenu.push_back(&Node("Entry", &closedGroup));
            // The entry is child 0 and the fillers are 1 and 2, which puts the coin text's parent
            // at child 3.
            for (int i = 0; i < 2; ++i) Node("Filler", &closedGroup);
            GameObject& coins = Node("Coins", &closedGroup);
            Node("Icon", &coins);
            Node("Text", &coins, true);

            GameObject& openGroup = Node("Group", &openPanel);
            GameObject& entry = Node("Entry", &openGroup);
            Node("Picture", &entry);
            Node("Lid", &entry);
            Node("Text", &entry, true);
            treasures->m_openChestMenu.push_back(&entry);
            // Three fillers after the entry put the double button at child 4.
            for (int i = 0; i < 3; ++i) Node("Filler", &openGroup);
            GameObject& twice = Node("Btn_Double", &openGroup);
            twice.AddComponent<Button>();
            Node("Icon", &twice);
            Node("Text", &twice, true);
        }
        // The controller's first frame comes after the wiring, so it finds the templates and menus
        // complete.
        runner.Step(0.02f);
        player = &Node("Player", nullptr);
        player->SetTag("Player");
        playerCollider = &player->AddComponent<SphereCollider>();
    }
    void AllWeightOn(ETreasureType type) {
        for (LootDropItem& row : treasures->Weights) row.probabilityWeight = 0.0f;
        // The enum value is the row in the weight table: a gold chest, 4, uses row 4. Rows keep
        // their place even when their weight is zero.
        treasures->Weights[static_cast<size_t>(type)].probabilityWeight = 1.0f;
    }
    // Drops a chest of `type` and walks into it.
    void TouchChest(ETreasureType type) {
        // Without a video ready a rolled chest is not dropped, and the check below would fail.
        videoReady = true;
        AllWeightOn(type);
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_EQ(treasures->SpawnTreasure({1, 2, 3}), type);
        runner.Step(0.02f);
        for (GameObject* live : Runtime::Current().LiveObjects()) {
            TreasureObject* pickup = live->GetComponent<TreasureObject>();
            // The touch is what makes the chest current; dropping it does not.
            if (pickup && pickup->m_type == type && !pickup->destroyPending()) pickup->OnTriggerEnter(*playerCollider);
        }
    }
    // Valid for types 2 to 4: gold is 4 and gives index 2.
    GameObject* OpenEntry(int type) { return treasures->m_openChestMenu[static_cast<size_t>(type - 2)].get(); }
    std::string OpenCoins(int type) { return TextOf(&OpenEntry(type)->transform().GetChild(2)->gameObject()); }

    TreasureController* treasures = nullptr;
    GameObject* player = nullptr;
    SphereCollider* playerCollider = nullptr;
};

TEST_F(TreasureTest, TheDropTable) {
    struct Case {
        ETreasureType weighted;
        bool videoReady;
        ETreasureType spawned;
    };
    // The third value is what really drops, which can differ from the roll: a coin needs no video,
    // while a silver chest rolled without one turns into none.
    const Case cases[] = {
        {ETreasureType::none, true, ETreasureType::none},
        {ETreasureType::coin, false, ETreasureType::coin},
        {ETreasureType::bronzeChest, true, ETreasureType::bronzeChest},
        {ETreasureType::silverChest, false, ETreasureType::none},  // a chest needs a video to open
        {ETreasureType::goldChest, true, ETreasureType::goldChest},
        {ETreasureType::platinumChest, true, ETreasureType::none},  // no template
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.weighted));
        videoReady = c.videoReady;
        AllWeightOn(c.weighted);
        // Pickups from earlier cases stay in the scene, so a case looks at the increase and not at
        // the total.
        const int before = CountPickups(c.spawned);
        EXPECT_EQ(treasures->SpawnTreasure({4, 5, 6}), c.spawned);
        if (c.spawned != ETreasureType::none) {
            EXPECT_EQ(CountPickups(c.spawned), before + 1);
        }
        EXPECT_EQ(treasures->m_currentTreasure, 0) << "a roll never makes a chest current";
    }
}

TEST_F(TreasureTest, DestroyedBlocksRollThroughTheBlockLink) {
    AllWeightOn(ETreasureType::coin);
    // An ASSERT, because the next line calls through the link.
    ASSERT_TRUE(VoxelEventsLinks::spawnTreasure);
    VoxelEventsLinks::spawnTreasure({7, 8, 9});
    EXPECT_EQ(CountPickups(ETreasureType::coin), 1);
    // The link is static and outlives the controller. If it stayed set, the next destroyed block
    // would call into a destroyed object.
    Destroy(&treasures->gameObject());
    runner.Step(0.02f);
    EXPECT_FALSE(VoxelEventsLinks::spawnTreasure) << "the link goes with the controller";
}

TEST_F(TreasureTest, ACoinPickupPaysThePlayerOnce) {
    AllWeightOn(ETreasureType::coin);
    treasures->SpawnTreasure({0, 0, 0});
    runner.Step(0.02f);
    for (GameObject* live : Runtime::Current().LiveObjects()) {
        if (TreasureObject* pickup = live->GetComponent<TreasureObject>()) {
            pickup->OnTriggerEnter(*playerCollider);
            // The first touch only marks the pickup for destruction, so a second one can still
            // reach it in the same frame and must not pay again.
            pickup->OnTriggerEnter(*playerCollider);
        }
    }
    EXPECT_EQ(paid, std::vector<int>{5});
    // The step lets the pending destruction take place.
    runner.Step(0.02f);
    EXPECT_EQ(CountPickups(ETreasureType::coin), 0);
}

TEST_F(TreasureTest, AGoldChestOpenedAndTripledPays1200) {
    TouchChest(ETreasureType::goldChest);
    EXPECT_EQ(treasures->m_currentTreasure, 4);
    EXPECT_EQ(treasures->m_currentTreasureCount, 400);
    // The click only asks for the video. The menu opens when the reward call arrives, which the
    // test plays itself.
    treasures->OnOpenChestClicked();
    EXPECT_EQ(videos, std::vector<RewardZone>{RewardZone::GoldChest});
    treasures->ShowTreasureDoubleMenu();  // the advertising manager after the video
    EXPECT_EQ(OpenCoins(4), "400");
    EXPECT_TRUE(OpenEntry(4)->activeSelf());
    // Despite the name the reward is tripled: 400 becomes 1200.
    treasures->OnDoubleTreaseureClicked();
    EXPECT_EQ(videos.back(), RewardZone::DoubleGoldChest);
    treasures->ShowFinalRewardMenu();
    // If each call multiplied again, the chest would now hold 3600.
    treasures->ShowFinalRewardMenu();  // a second reward call
    EXPECT_EQ(OpenCoins(4), "1200");
    treasures->ClaimTreasure();
    // The first claim uses up the chest, so pressing the button again adds no second payment.
    treasures->ClaimTreasure();
    EXPECT_EQ(paid, std::vector<int>{1200});
    EXPECT_FALSE(OpenEntry(4)->activeSelf());
}

TEST_F(TreasureTest, ASilverChestOpenedOnlyPays300AndAClosedOneNothing) {
    TouchChest(ETreasureType::silverChest);
    treasures->ShowTreasureDoubleMenu();
    treasures->ClaimTreasure();
    EXPECT_EQ(paid, std::vector<int>{300});

    TouchChest(ETreasureType::bronzeChest);
    // Claiming a chest that was never opened pays nothing and still drops it as the current one,
    // which is why the late video below has nothing to open.
    treasures->ClaimTreasure();  // closed without its video
    EXPECT_EQ(paid, std::vector<int>{300});
    treasures->ShowTreasureDoubleMenu();  // a late video for a chest no longer current
    treasures->ClaimTreasure();
    EXPECT_EQ(paid, std::vector<int>{300});
}

TEST_F(TreasureTest, BlocksBrokenWhileAChestMenuIsOpenLeaveItAlone) {
    TouchChest(ETreasureType::goldChest);
    // Videos are still ready from TouchChest(), so the bronze roll really drops a chest beside the
    // open menu.
    for (ETreasureType roll : {ETreasureType::none, ETreasureType::coin, ETreasureType::bronzeChest}) {
        AllWeightOn(roll);
        treasures->SpawnTreasure({0, 0, 0});
    }
    EXPECT_EQ(treasures->m_currentTreasure, 4);
    treasures->ShowTreasureDoubleMenu();
    // The payment is still the gold chest's 400: none of the three rolls replaced the current type
    // or its amount.
    treasures->ClaimTreasure();
    EXPECT_EQ(paid, std::vector<int>{400});
}

}  // namespace
}  // namespace Cubrix
