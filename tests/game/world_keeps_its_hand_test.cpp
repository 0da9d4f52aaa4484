// Each world keeps how the player left it: flying or on the ground, and the hotbar slot in the hand.
// A new world starts on the ground with the first slot.
#include <gtest/gtest.h>

#include "GameSceneRun.h"
#include "platform/TempFolder.h"
#include "platform/core/Random.h"
#include "player/Inventory.h"
#include "player/PlayerController.h"
#include "rewards/DailyQuests.h"
#include "shop/Hotbar.h"

namespace Cubrix {
namespace {

constexpr uint32_t kSeedState = 20270103;

bool Loaded() { return Global::playerController && Global::playerController->bLoaded; }

struct Left {
    bool flying;
    uint16_t held;
    int slot;
};

class WorldKeepsItsHand : public ::testing::Test {
protected:
    // Opens `world`, lets it load, runs `play` and quits; returns how the player was when it opened.
    template <typename Play>
    Left Visit(const std::string& world, Play play) {
        Random::InitState(kSeedState);
        Testing::GameSceneRun game(world);
        EXPECT_TRUE(game.runner.RunUntil(Loaded, 900));
        if (DailyQuests* quests = DailyQuests::m_instance.get()) quests->ClaimDailyReward(1);
        game.runner.RunFrames(3);
        const Hotbar* hotbar = Hotbar::m_instance.get();
        const Left found{Global::playerController->bCanFly, Inventory::HeldBlock(), hotbar ? hotbar->HeldSlot() : -2};
        play(game.runner);
        game.runner.input().Quit();
        game.runner.Step();
        return found;
    }

    static void Press(HeadlessRunner& runner, KeyCode key) {
        runner.input().KeyPress(key);
        runner.RunFrames(2);
    }

    Testing::TempFolder folder;
};

TEST_F(WorldKeepsItsHand, FlyingAndTheHeldSlotStayWithTheWorldLeft) {
    Global::SetDataPath("");
    PlayerPrefs::Reload();
    PlayerPrefs::SetString(Hotbar::SaveKey, "2,8");
    PlayerPrefs::Save();

    const Left firstVisit = Visit("Meadow", [](HeadlessRunner& runner) {
        Press(runner, KeyCode::F);
        Press(runner, KeyCode::Alpha2);
        ASSERT_TRUE(Global::playerController->bCanFly);
        ASSERT_EQ(Inventory::HeldBlock(), 8);
    });
    EXPECT_FALSE(firstVisit.flying) << "a new world starts on the ground";
    EXPECT_EQ(firstVisit.held, 2);
    EXPECT_EQ(firstVisit.slot, 0);

    const Left otherWorld = Visit("Quarry", [](HeadlessRunner&) {});
    EXPECT_FALSE(otherWorld.flying) << "flying stays in the world where it was chosen";
    EXPECT_EQ(otherWorld.held, 2);
    EXPECT_EQ(otherWorld.slot, 0);

    const Left back = Visit("Meadow", [](HeadlessRunner&) {});
    EXPECT_TRUE(back.flying);
    EXPECT_EQ(back.held, 8);
    EXPECT_EQ(back.slot, 1);
}

}  // namespace
}  // namespace Cubrix
