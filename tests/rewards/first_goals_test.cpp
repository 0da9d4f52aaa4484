// The first goals on the HUD: each is reached the way the game reports it (blocks placed, the
// player lying in a bed, coins collected), pays its coins once, is kept in the rewards' store, and
// the strip goes once all are done, also after a restart. The door is built in the game scene's
// own test, which has the doors.
#include <gtest/gtest.h>

#include "blocks/VoxelEventsLinks.h"
#include "content/RewardsBuilder.h"
#include "environment/CoinLinks.h"
#include "platform/prefs/ObscuredPrefs.h"
#include "player/Inventory.h"
#include "player/PlayerController.h"
#include "rewards/AchievementData.h"
#include "rewards/FirstGoals.h"
#include "shop/ShopTestScene.h"
#include "state/PreferenceKeys.h"

namespace Cubrix {
namespace {

constexpr uint16_t kStone = 1;

class FirstGoalsTest : public Testing::ShopTestScene {
protected:
    FirstGoals& Start() {
        StartShop();
        RewardsBuilder::Build(*hud);
        runner().Step();
        return *GameObject::Find("Rewards")->GetComponent<FirstGoals>();
    }
    int Coins() const { return shop->m_coins; }
    void PlaceBlock(uint16_t held) {
        Inventory::SetHeldBlock(held);
        VoxelEventsLinks::countPlacedBlock();  // as a block behaviour does when it places the held block
        runner().Step();
    }
};

TEST_F(FirstGoalsTest, EachGoalPaysOnceAndIsKept) {
    FirstGoals& goals = Start();
    ASSERT_TRUE(goals.m_strip->activeInHierarchy());
    const Text& first = *goals.m_lines[0]->transform().Find("Text")->gameObject().GetComponent<Text>();
    EXPECT_EQ(first.text, "Place 10 blocks (0/10)  +25");

    const int start = Coins();
    for (int i = 0; i < 9; ++i) PlaceBlock(kStone);
    EXPECT_EQ(first.text, "Place 10 blocks (9/10)  +25");
    EXPECT_FALSE(goals.Reached(FirstGoals::Goal::PlaceBlocks));
    EXPECT_EQ(Coins(), start);
    PlaceBlock(kStone);
    EXPECT_TRUE(goals.Reached(FirstGoals::Goal::PlaceBlocks));
    EXPECT_FALSE(goals.m_lines[0]->activeSelf());
    EXPECT_EQ(Coins(), start + 25);
    EXPECT_FALSE(goals.Reached(FirstGoals::Goal::BuildDoor)) << "stone is no door";
    CoinLinks::countCollectedCoins(4);
    runner().Step();
    EXPECT_FALSE(goals.Reached(FirstGoals::Goal::CollectCoins));
    CoinLinks::countCollectedCoins(1);
    runner().Step();
    EXPECT_TRUE(goals.Reached(FirstGoals::Goal::CollectCoins));

    VoxelEventsLinks::changeCondition(1, player->transform().position(), glm::vec3(0.0f));
    runner().Step();
    EXPECT_TRUE(goals.Reached(FirstGoals::Goal::SleepInBed));
    EXPECT_EQ(Coins(), start + 75);
    EXPECT_TRUE(goals.m_strip->activeInHierarchy()) << "the door is left";
    EXPECT_EQ(ObscuredPrefs::GetInt(PreferenceKeys::FirstGoals), 0b1101);
    Inventory::SetHeldBlock(0);
}

TEST_F(FirstGoalsTest, GoalsReachedBeforeStayDoneAndUnpaid) {
    ObscuredPrefs::SetInt(PreferenceKeys::FirstGoals, 0b0101);  // blocks placed, slept
    FirstGoals& goals = Start();
    const int start = Coins();
    for (int i = 0; i < 10; ++i) PlaceBlock(kStone);
    EXPECT_EQ(Coins(), start);
    EXPECT_FALSE(goals.m_lines[0]->activeSelf());
    EXPECT_TRUE(goals.m_lines[1]->activeSelf());
    EXPECT_FALSE(goals.m_lines[2]->activeSelf());
    EXPECT_TRUE(goals.m_strip->activeInHierarchy());
    // The goals left close up under the title and the strip shrinks to them: no empty rows.
    const float line = FirstGoals::kLineHeight;
    auto top = [](const Ref<GameObject>& object) { return object->GetComponent<RectTransform>()->anchoredPosition.y; };
    EXPECT_FLOAT_EQ(top(goals.m_lines[1]), -1.5f * line);
    EXPECT_FLOAT_EQ(top(goals.m_lines[3]), -2.5f * line);
    EXPECT_FLOAT_EQ(goals.m_strip->GetComponent<RectTransform>()->sizeDelta.y, 3.0f * line);
    Inventory::SetHeldBlock(0);
}

TEST_F(FirstGoalsTest, AllDoneBeforeShowsNoStrip) {
    ObscuredPrefs::SetInt(PreferenceKeys::FirstGoals, 0b1111);
    FirstGoals& goals = Start();
    EXPECT_FALSE(goals.m_strip->activeSelf());
}

}  // namespace
}  // namespace Cubrix
