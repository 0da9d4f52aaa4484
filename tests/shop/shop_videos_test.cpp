// Free gold and the rewarded videos seen from the shop: every way a video can end leaves the player
// a message (the gold box, or the word that it did not play), the not-enough-coins offer leads to a
// video, and opening the shop rolls its interstitial chance.
#include <gtest/gtest.h>

#include "ShopTestScene.h"
#include "ads/AdsManager.h"
#include "platform/prefs/ObscuredPrefs.h"
#include "platform/services/AdvertisingHeadless.h"
#include "state/PreferenceKeys.h"

namespace Cubrix {
namespace {

constexpr int kLockedBlock = 3;  // on the first tab, with a price

class ShopVideos : public Testing::ShopTestScene {
protected:
    void TearDown() override {
        // Done before the base class tears the scene down, while the runner and its services are
        // still there. The pointer stays null in tests that never call StartAds.
        if (manager) Destroy(&manager->gameObject());
        Testing::ShopTestScene::TearDown();
    }
    void StartAds(bool videoLoads = true) {
        // The failures are queued before the manager exists, so even its first load meets one. The
        // high count makes repeated attempts fail as well.
        if (!videoLoads) Service().FailNextLoads(AdFormat::Rewarded, 100);
        Global::SetStartupCount(3);
        manager = &GameObject::Create("ads").AddComponent<AdsManager>();
        Settle();
    }
    // A video passes back and forth between service and game: an event arrives, a step handles it,
    // and that may start the next request. One round is therefore not enough, and each waits for
    // the service before it steps.
    void Settle(int rounds = 6) {
        for (int i = 0; i < rounds; ++i) {
            Service().WaitForEvents();
            runner().Step();
        }
    }
    // Checks that the button exists and can be used before clicking, so a test cannot press what a
    // player could not. A failed ASSERT leaves only this function, and the calling test goes on.
    void Press(const std::string& path) {
        Transform* found = ShopFind(path);
        ASSERT_NE(found, nullptr) << path;
        Button* button = found->gameObject().GetComponent<Button>();
        ASSERT_NE(button, nullptr) << path;
        ASSERT_TRUE(button->IsInteractable()) << path;
        Click(*button);
        Settle();
    }
    bool Shown(const std::string& path) const {
        Transform* found = ShopFind(path);
        // Asks for the whole chain of parents, so a box that is active itself but lies in a hidden
        // panel does not count as shown. A path that is not found counts as hidden.
        return found && found->gameObject().activeInHierarchy();
    }

    // The scene's runner brings its own services, so they are looked up once it runs.
    static AdvertisingHeadless& Service() { return dynamic_cast<AdvertisingHeadless&>(Services::Ads()); }
    static HeadlessAdViewer& Viewer() { return Service().viewer(); }

    AdsManager* manager = nullptr;
};

// How a video ends and what the player must see then. When it does not load, watchedToEnd plays no
// part, because there is nothing to finish.
struct VideoEnd {
    const char* name;
    bool loads;
    bool watchedToEnd;
    bool goldBox;
};

class FreeGoldVideo : public ShopVideos, public ::testing::WithParamInterface<VideoEnd> {};

TEST_P(FreeGoldVideo, EndsInAMessageThePlayerSees) {
    const VideoEnd& c = GetParam();
    ShopController& controller = StartShop();
    StartAds(c.loads);
    controller.EnableMenu(true);
    runner().Step();
    EXPECT_EQ(TextAt("MenuPanel/Btn_FreeGold/Text_Count"), "20");
    const int balance = controller.m_coins;
    Press("MenuPanel/Btn_FreeGold");
    // Without a loaded video nothing is on screen, so the press alone must lead to the failure
    // message.
    if (c.loads) {
        ASSERT_EQ(Viewer().showing(), AdFormat::Rewarded);
        Viewer().FinishShowing(c.watchedToEnd);
        Settle();
    }
    // The waiting box has to be gone after every ending, and exactly one of the two messages below
    // takes its place.
    EXPECT_FALSE(Shown("MsgBox_VideoLoading"));
    EXPECT_EQ(Shown("MsgBox_FreeGold"), c.goldBox);
    EXPECT_EQ(Shown("MsgBox_VideoFailed"), !c.goldBox) << "the player is told there is no reward";
    if (c.goldBox) {
        EXPECT_EQ(TextAt("MsgBox_FreeGold/Text_02"), "20");
        Press("MsgBox_FreeGold/Btn_Collect");
        // The balance was read before the press, so this shows that the whole way through video
        // and box adds 20 once.
        EXPECT_EQ(controller.m_coins, balance + 20);
        EXPECT_FALSE(Shown("MsgBox_FreeGold"));
    } else {
        Press("MsgBox_VideoFailed/Btn_Ok");
        EXPECT_FALSE(Shown("MsgBox_VideoFailed"));
        EXPECT_EQ(controller.m_coins, balance);
    }
}

INSTANTIATE_TEST_SUITE_P(Ends, FreeGoldVideo,
                         ::testing::Values(VideoEnd{"Watched", true, true, true}, VideoEnd{"ClosedEarly", true, false, false},
                                           VideoEnd{"FailedToLoad", false, false, false}),
                         [](const ::testing::TestParamInfo<VideoEnd>& end) { return std::string(end.param.name); });

// A button that starts a full-screen video says so before it is pressed.
TEST_F(ShopVideos, EveryButtonThatStartsAVideoSaysSo) {
    StartShop();
    for (const char* path : {"MenuPanel/Btn_FreeGold", "MsgBox_FreeGold/Btn_DoubleReward"}) {
        Transform* button = ShopFind(path);
        ASSERT_NE(button, nullptr) << path;
        std::string words;
        // The argument true includes inactive children, which is needed because the gold box is
        // closed at this point.
        for (Text* text : button->gameObject().GetComponentsInChildren<Text>(true)) words += text->text + " ";
        // Leaves out the first letter so that both "Video" and "video" match.
        EXPECT_NE(words.find("ideo"), std::string::npos) << path << " reads \"" << words << "\"";
    }
}

TEST_F(ShopVideos, TheDoubleButtonPaysThreeTimesAfterASecondVideo) {
    ShopController& controller = StartShop();
    StartAds();
    controller.EnableMenu(true);
    const int balance = controller.m_coins;
    Press("MenuPanel/Btn_FreeGold");
    Viewer().FinishShowing(true);
    Settle();
    ASSERT_TRUE(Shown("MsgBox_FreeGold"));
    EXPECT_EQ(TextAt("MsgBox_FreeGold/Btn_DoubleReward/Text_Reward"), "60");
    Press("MsgBox_FreeGold/Btn_DoubleReward");
    Viewer().FinishShowing(true);
    Settle();
    // The second video raises the reward to 3 x 20 = 60 in total. It is not paid on top of the
    // first 20, which would make 80.
    EXPECT_EQ(controller.m_coins, balance + 60);
    EXPECT_FALSE(Shown("MsgBox_FreeGold"));
}

TEST_F(ShopVideos, ShortOfCoinsTheOfferLeadsToAVideo) {
    ObscuredPrefs::SetInt(PreferenceKeys::Coins, 0);
    ShopController& controller = StartShop();
    StartAds();
    controller.EnableMenu(true);
    // With 0 coins the purchase box still opens; the lack of coins only shows when its Buy button
    // is pressed.
    Click(*BlockButton(0, kLockedBlock));
    Press("MsgBox_BuyBlock/Btn_Buy");
    ASSERT_TRUE(Shown("MsgBox_NoEnoughCoins"));
    Press("MsgBox_NoEnoughCoins/Btn_Watch");
    EXPECT_FALSE(Shown("MsgBox_NoEnoughCoins"));
    EXPECT_EQ(Viewer().showing(), AdFormat::Rewarded);
    Viewer().FinishShowing(true);
    Settle();
    EXPECT_TRUE(Shown("MsgBox_FreeGold"));
}

TEST_F(ShopVideos, OpeningTheShopRollsItsInterstitialChance) {
    ShopController& controller = StartShop();
    StartAds();
    // Moves the start back by one second more than the delay, so the waiting time before an
    // interstitial has passed without the test having to wait.
    manager->m_startupTime = DateTime::Now() - std::chrono::seconds(AdsManager::m_currentAdDelay + 1);
    // All the weight lies on the middle entry, so the outcome of the roll does not depend on
    // chance.
    manager->m_adWeightInterstitialShop = {{0.0f}, {1.0f}, {0.0f}};
    controller.EnableMenu(true);
    Settle();
    EXPECT_EQ(Viewer().showing(), AdFormat::Interstitial);
}

}  // namespace
}  // namespace Cubrix
