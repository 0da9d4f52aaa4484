// The start menu's reward buttons open the daily strip, the free gift and the wheel of its own
// scene, and its start-up brings up the game services once and sends the leaderboards.
#include <chrono>

#include <gtest/gtest.h>

#include "StartMenuTestScene.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/services/GameServicesHeadless.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "rewards/DailyQuests.h"
#include "rewards/FortuneWheelManager.h"
#include "rewards/GameServicesController.h"
#include "rewards/RewardClock.h"
#include "state/PreferenceKeys.h"
#include "shop/ShopController.h"

namespace Cubrix {
namespace {

// Drives the menu's reward buttons through simulated frames and reads the results from the shared
// quests, shop and services singletons. Tests open the menu, wait until it has its version data
// and the loading cover has gone, then click buttons by name. Stored data and scripted sign-ins
// must be in place before the frames that read them. The reward clock is a static hook, so the
// fixture clears it on teardown.
class StartMenuRewards : public Testing::StartMenuTestScene {
protected:
    // Runs even when an ASSERT ends the test early, so a frozen clock can't leak into the next
    // one.
    ~StartMenuRewards() override { RewardClock::now = nullptr; }

    // Opens the menu and runs until its loading cover is gone.
    StartMenu& StartedMenu() {
        StartMenu& menu = OpenMenu();
        WaitForLoading();
        return menu;
    }
    void WaitForLoading() {
        EXPECT_TRUE(runner.RunUntil([] { return StartMenu::m_instance && StartMenu::m_instance->bHasVersionData; }, 200, 0.1f));
        // The version flag turns true before the cover has gone; 15 steps of 0.1 give it another
        // 1.5 seconds.
        runner.RunFrames(15, 0.1f);
    }
    static Button& MenuButton(StartMenu& menu, const char* name) {
        return *menu.m_menuPanel->transform().Find(name)->gameObject().GetComponent<Button>();
    }
    static void Click(Button& button) {
        // Invoke would fire on a disabled button too, so the state is checked first. A failed
        // ASSERT leaves just this helper, not the calling test.
        ASSERT_TRUE(button.IsInteractable()) << button.gameObject().name();
        button.onClick.Invoke();
    }
    static int ServiceControllers() {
        int count = 0;
        for (GameObject* live : Runtime::Current().LiveObjects())
            if (live->GetComponent<GameServicesController>()) ++count;
        return count;
    }
};

TEST_F(StartMenuRewards, GiftDailyAndSpinOpenTheirPanels) {
    StartMenu& menu = StartedMenu();
    DailyQuests* quests = DailyQuests::m_instance.get();
    ASSERT_TRUE(quests && quests->m_wheelOfFortune);
    EXPECT_FALSE(quests->m_dailyGiftClaimPanel->activeSelf()) << "a first start offers no day in the menu";

    Click(MenuButton(menu, "Btn_DailyGifts"));
    EXPECT_TRUE(quests->m_panelDailyGifts->activeInHierarchy());
    quests->m_panelDailyGifts->SetActive(false);

    Click(MenuButton(menu, "Btn_SpinWOF"));
    EXPECT_TRUE(quests->m_wheelOfFortune->m_panelWOF->activeInHierarchy());
    quests->m_wheelOfFortune->m_panelWOF->SetActive(false);

    Button& gift = MenuButton(menu, "Btn_FreeGift");
    Click(gift);
    EXPECT_TRUE(quests->m_freeGiftPanel->activeInHierarchy());
    EXPECT_TRUE(quests->giftOffered());
    ASSERT_TRUE(ShopController::m_instance);
    // Balance and gift are read before the claim: with 100 coins and a gift of 20, the shop must
    // hold 120 afterwards.
    const int coins = ShopController::m_instance->m_coins;
    const int won = quests->m_giftedCoins;
    quests->GetFreeGiftRerawd(1);
    EXPECT_EQ(ShopController::m_instance->m_coins, coins + won) << "the menu's shop takes the gift";
    runner.Step();
    EXPECT_FALSE(gift.IsInteractable()) << "the gift waits for its timeout";
    EXPECT_EQ(gift.transform().Find("Timer")->gameObject().GetComponent<Text>()->text,
              std::to_string(quests->m_timeOutForFreeGift) + " Min");
}

TEST_F(StartMenuRewards, AnOfferedDayIsShownOnceTheMenuHasLoaded) {
    const DateTime now = DateTime::Now();
    // The instant is captured by value, so the 25 hours set below stay exact however many frames
    // run.
    RewardClock::now = [now] { return now; };
    OpenMenu();  // after the menu's clean-up of older stored data
    // Written between opening and loading: earlier, the clean-up would interfere; later, the offer
    // would already have been decided.
    ObscuredPrefs::SetInt(PreferenceKeys::DailyBonusCount, 0);
    Global::SaveDate(PreferenceKeys::LastPlayedDate, now - std::chrono::hours{25});
    DailyQuests* quests = DailyQuests::m_instance.get();
    ASSERT_TRUE(quests);
    EXPECT_FALSE(quests->rewardOffered()) << "nothing opens under the loading cover";
    WaitForLoading();
    EXPECT_TRUE(quests->rewardOffered());
    EXPECT_TRUE(quests->m_dailyGiftClaimPanel->activeInHierarchy());
    EXPECT_EQ(quests->m_dailyBonusCount, 1);
}

TEST_F(StartMenuRewards, GameServicesStartOnceAndGetTheLeaderboards) {
    // A cast to a reference throws if another implementation is installed, so the test can't go on
    // with the wrong one.
    auto& games = dynamic_cast<GameServicesHeadless&>(Services::Games());
    games.ScriptSignIn(false);
    StartedMenu();
    ASSERT_TRUE(GameServicesController::instance);
    // The scores go out although the sign-in was scripted to fail.
    EXPECT_EQ(games.scores.size(), 3u) << "three leaderboards at the menu's start";
    EXPECT_TRUE(GameServicesController::instance->m_gameServicesAuthFailed);

    games.ScriptSignIn(true);
    // The first opening has already tried to sign in, so the second is measured against this
    // count.
    const int signIns = games.signIns();
    StartedMenu();
    EXPECT_EQ(ServiceControllers(), 1);
    EXPECT_EQ(games.signIns(), signIns + 1) << "a failed sign-in is tried again when the menu opens";
    EXPECT_FALSE(GameServicesController::instance->m_gameServicesAuthFailed);
    // Three scores from each of the two openings.
    EXPECT_EQ(games.scores.size(), 6u);
}

}  // namespace
}  // namespace Cubrix
