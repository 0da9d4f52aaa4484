/*
 * Tests the advertising manager against the headless service and its scripted viewer: when popups
 * may appear, what a rewarded video pays, how the banner gives way and how pause videos stop
 * popups. Tests of the running manager start it first, and those that expect popups then call
 * PassGraceDelay, which needs the manager to exist. Service events come on a worker thread, so a
 * test calls Settle before it looks at results that depend on them.
 */
#include <thread>

#include "AdsTestScene.h"
#include "ads/PauseAdsWithVideosManager.h"
#include "platform/core/Log.h"
#include "platform/services/AdOverlays.h"
#include "platform/ui/Button.h"
#include "player/AdLinks.h"
#include "rewards/RewardLinks.h"
#include "shell/WebPageView.h"
#include "shell/StartMenuLinks.h"
#include "platform/ui/Text.h"

using namespace Cubrix;
using Testing::AdsTest;

namespace {

TEST(AdsManagerRules, GraceDelayFollowsTheStartupCount) {
    // A count of -1 is handled like 0, and from 3 on the delay stays at one second.
    const std::pair<int, int> cases[] = {{-1, 180}, {0, 180}, {1, 120}, {2, 60}, {3, 1}, {40, 1}};
    for (const auto& [startups, delay] : cases) EXPECT_EQ(AdsManager::GraceDelayForStartups(startups), delay) << startups;
}

TEST(AdsManagerRules, WeightedPickFillsTheRangesAndFailsToZero) {
    // Weights 1, 1 and 2 are laid end to end as the ranges 0-1, 1-2 and 2-4, so the last item
    // covers 2 of 4, or 50 percent.
    std::vector<LootDropItem> table{{1.0f}, {1.0f}, {2.0f}};
    AdsManager::GetPrediction(table);
    EXPECT_FLOAT_EQ(table[1].probabilityRangeFrom, 1.0f);
    EXPECT_FLOAT_EQ(table[2].probabilityRangeTo, 4.0f);
    EXPECT_FLOAT_EQ(table[2].probabilityPercent, 50.0f);

    LogCapture log;
    // The negative weight is raised to 0, which leaves the second item the whole range. The draw
    // is repeated because a single one could land on index 1 by chance.
    std::vector<LootDropItem> negative{{-2.0f}, {3.0f}};
    for (int i = 0; i < 50; ++i) EXPECT_EQ(AdsManager::GetPrediction(negative), 1);
    EXPECT_FLOAT_EQ(negative[0].probabilityWeight, 0.0f);
    EXPECT_FLOAT_EQ(negative[1].probabilityPercent, 100.0f);
    EXPECT_TRUE(log.Contains("You can't have negative weight on an item."));

    // With no weight to draw from the answer is 0, which is also the index of the first item, so
    // only the log tells the two apart.
    for (std::vector<LootDropItem> empty : {std::vector<LootDropItem>{}, std::vector<LootDropItem>{{0.0f}, {0.0f}}})
        EXPECT_EQ(AdsManager::GetPrediction(empty), 0);
    EXPECT_TRUE(log.Contains("Item couldn't be picked"));
}

// Both popup kinds are asked for during the delay and neither reaches the viewer. PassGraceDelay
// then moves the start-up time back 181 seconds instead of waiting, and the same interstitial call
// succeeds.
TEST_F(AdsTest, NoPopupDuringTheGraceDelayOfAFirstRun) {
    StartManager(0);
    EXPECT_EQ(AdsManager::m_currentAdDelay, 180);
    EXPECT_FALSE(manager->CanShowPopup());
    manager->ShowInterstitial();
    manager->ShowAppOpenAdIfAvailable();
    Settle();
    EXPECT_EQ(viewer.shows(), 0);

    PassGraceDelay();
    EXPECT_TRUE(manager->CanShowPopup());
    manager->ShowInterstitial();
    Settle();
    EXPECT_EQ(viewer.showing(), AdFormat::Interstitial);
    EXPECT_TRUE(manager->isShowingInterstitial);
    viewer.FinishShowing(true);
    Settle();
    EXPECT_FALSE(manager->isShowingInterstitial);
}

TEST_F(AdsTest, ButtonRollsShowOnlyWhenTheDrawIsShow) {
    StartManager();
    PassGraceDelay();
    // One positive weight fixes the draw: the first table gives index 0 and the second index 2,
    // and neither shows anything. Index 1 is the one that shows.
    manager->m_adWeightInterstitial = {{1.0f}, {0.0f}, {0.0f}};
    manager->m_adWeightApOpenAd = {{0.0f}, {0.0f}, {1.0f}};
    manager->CheckInterstitialProbability(EAdButtons::Cehckpoints);
    manager->CheckAppOpenAdProbability(EAdButtons::LoadingGame);
    Settle();
    EXPECT_EQ(viewer.shows(), 0);

    // The shop rolls on its own table; the general one still holds the weights that show nothing.
    manager->m_adWeightInterstitialShop = {{0.0f}, {1.0f}, {0.0f}};
    manager->CheckInterstitialProbability(EAdButtons::ShopGame);
    Settle();
    EXPECT_EQ(viewer.showing(), AdFormat::Interstitial);
}

TEST_F(AdsTest, CallersInLowerLayersReachTheManagerThroughItsLinks) {
    StartManager();
    PassGraceDelay();
    EXPECT_TRUE(RewardLinks::AdsReady());
    manager->m_adWeightInterstitial = {{0.0f}, {1.0f}, {0.0f}};
    AdLinks::rollCheckpointsInterstitial();
    Settle();
    EXPECT_EQ(viewer.showing(), AdFormat::Interstitial);
    viewer.FinishShowing(true);
    Settle();

    manager->m_adWeightApOpenAd = {{0.0f}, {1.0f}, {0.0f}};
    StartMenuLinks::rollAppOpenChance("LoadingMain");
    Settle();
    EXPECT_EQ(viewer.showing(), AdFormat::AppOpen);
    viewer.FinishShowing(true);
    Settle();

    // A closed web page offers an app-open advertisement, and a page hides the banner while it shows.
    ASSERT_TRUE(WebPageView::showAppOpenAdIfAvailable);
    WebPageView::showBanner(false);
    Settle();
    EXPECT_FALSE(viewer.bannerVisible());
    WebPageView::showAppOpenAdIfAvailable();
    Settle();
    EXPECT_EQ(viewer.showing(), AdFormat::AppOpen);

    // Once the manager is gone, AdsReady can still be called and answers false, while the two
    // function links checked below are empty again and must be tested before a call.
    Destroy(&manager->gameObject());
    Settle();
    EXPECT_FALSE(RewardLinks::AdsReady());
    EXPECT_FALSE(AdLinks::rollCheckpointsInterstitial);
    EXPECT_FALSE(WebPageView::showAppOpenAdIfAvailable);
}

TEST_F(AdsTest, RewardedVideoWatchedToTheEndPaysItsZoneOnTheMainThread) {
    StartManager();
    ASSERT_TRUE(manager->IsAdsReady());
    int paid = 0;
    std::thread::id paidOn;
    // The callback notes its thread because the service raises its events on a worker, and the
    // reward has to be paid on the main thread. The lambdas hold references to locals, so they
    // must not be called after the test body ends.
    AdsManager::ZoneRewards[static_cast<size_t>(EAdsZone::DoubleFreeGold)] = [&] {
        ++paid;
        paidOn = std::this_thread::get_id();
    };
    bool failedShown = false;
    AdsManager::ShowVideoFailedPanel = [&] { failedShown = true; };
    WatchVideo(EAdsZone::DoubleFreeGold, true);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(paidOn, mainThread);
    EXPECT_FALSE(failedShown);
    EXPECT_EQ(manager->m_zone, EAdsZone::Count);
    EXPECT_FALSE(manager->m_canGetReawrd);
    EXPECT_TRUE(manager->IsAdsReady()) << "the next video is loaded after a close";
}

TEST_F(AdsTest, RewardedVideoClosedEarlyOrNotReadyPaysNothing) {
    StartManager();
    int paid = 0;
    int failed = 0;
    AdsManager::ZoneRewards[static_cast<size_t>(EAdsZone::DoubleChestGame)] = [&] { ++paid; };
    AdsManager::ShowVideoFailedPanel = [&] { ++failed; };
    WatchVideo(EAdsZone::DoubleChestGame, false);
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(failed, 1);

    WatchVideo(EAdsZone::DoubleChestGame, true);
    EXPECT_EQ(paid, 1) << "the video after a closed one works normally";

    // The failure hits the load that follows the next close. The video already loaded still plays
    // to its end, and only then is none ready, so the direct call below raises failed from 1 to 2.
    service.FailNextLoads(AdFormat::Rewarded, 1, "No fill.");
    WatchVideo(EAdsZone::DoubleChestGame, true);
    EXPECT_FALSE(manager->IsAdsReady());
    manager->ShowRewardVideo(EAdsZone::DoubleChestGame);
    EXPECT_EQ(failed, 2);
    EXPECT_FALSE(viewer.showing());
}

TEST_F(AdsTest, EachZonePaysItsOwnRewardAndAnOverrideWins) {
    StartManager();
    std::vector<int> paid;
    for (int zone = 0; zone < static_cast<int>(EAdsZone::PauseAds); ++zone)
        AdsManager::ZoneRewards[static_cast<size_t>(zone)] = [&paid, zone] { paid.push_back(zone); };
    std::vector<int> expected;
    for (int zone = 0; zone < static_cast<int>(EAdsZone::PauseAds); ++zone) {
        WatchVideo(static_cast<EAdsZone>(zone), true);
        expected.push_back(zone);
    }
    EXPECT_EQ(paid, expected);

    bool overridden = false;
    // A reward passed with the call replaces the zone's own for that video, so paid stays as it
    // was.
    EXPECT_TRUE(AdsManager::ShowRewardedVideo(EAdsZone::FreeGold, [&] { overridden = true; }));
    Settle();
    viewer.FinishShowing(true);
    Settle();
    EXPECT_TRUE(overridden);
    EXPECT_EQ(paid, expected);
}

TEST_F(AdsTest, AppOpenAdExpiresAfterFourHours) {
    StartManager();
    PassGraceDelay();
    ASSERT_TRUE(manager->IsAppOpenAdAvailable());
    // 239 rather than 240 minutes leaves a minute for the time that passed since the load.
    EXPECT_GT(manager->m_appOpenAdExpireTime, DateTime::Now() + std::chrono::minutes(239));
    // The grace delay is already over, so the expiry is what makes the call below refuse.
    manager->m_appOpenAdExpireTime = DateTime::Now() - std::chrono::seconds(1);
    LogCapture log;
    manager->ShowAppOpenAdIfAvailable();
    EXPECT_TRUE(log.Contains("APP OPEN AD NOT READY"));
    EXPECT_EQ(viewer.shows(), 0);
}

TEST_F(AdsTest, ForegroundShowsAppOpenAdButNotOverAnInterstitial) {
    StartManager();
    PassGraceDelay();
    ASSERT_TRUE(manager->isShowingBanner);
    runner.runtime().SendApplicationPause(true);
    runner.runtime().SendApplicationPause(false);
    Settle();
    EXPECT_EQ(viewer.showing(), AdFormat::AppOpen);
    EXPECT_TRUE(manager->isShowingAppOpenAd);
    EXPECT_FALSE(viewer.bannerVisible()) << "the banner hides under an app-open advertisement";
    viewer.FinishShowing(true);
    Settle();
    EXPECT_FALSE(manager->isShowingAppOpenAd);
    EXPECT_TRUE(viewer.bannerVisible());

    manager->ShowInterstitial();
    Settle();
    ASSERT_TRUE(manager->isShowingInterstitial);
    runner.runtime().SendApplicationPause(true);
    runner.runtime().SendApplicationPause(false);
    Settle();
    EXPECT_EQ(viewer.showing(), AdFormat::Interstitial);
    // One app-open advertisement and one interstitial: the second return to the foreground added
    // none.
    EXPECT_EQ(viewer.shows(), 2);
}

TEST_F(AdsTest, BannerShowsAndHidesOnlyOnceLoaded) {
    // Must precede StartManager, which loads the banner as it starts. The single failure is then
    // used up, so the second manager gets its banner.
    service.FailNextBannerLoads(1);
    StartManager();
    EXPECT_FALSE(manager->isShowingBanner);
    manager->ShowBanner(true);
    EXPECT_FALSE(viewer.bannerVisible());

    Destroy(&manager->gameObject());
    Settle();
    StartManager();
    EXPECT_TRUE(viewer.bannerVisible());
    AdsManager::SetBannerVisible(false);
    EXPECT_FALSE(viewer.bannerVisible());
    AdsManager::SetBannerVisible(true);
    EXPECT_TRUE(viewer.bannerVisible());
}

TEST_F(AdsTest, ConsentIsAskedOnceAndItsAnswerKept) {
    StartManager();
    EXPECT_EQ(viewer.consentAsked(), 1);
    // Answering false is an answer too: the status becomes Obtained and the question does not
    // return, even for a new manager on the same service.
    viewer.AnswerConsent(false);
    Settle();
    EXPECT_EQ(viewer.consentAsked(), 1);
    EXPECT_EQ(service.consentStatus(), ConsentStatus::Obtained);

    Destroy(&manager->gameObject());
    Settle();
    StartManager();
    EXPECT_EQ(viewer.consentAsked(), 1) << "a later run does not ask again";
}

TEST_F(AdsTest, TenPauseVideosStopPopupsForEightHours) {
    StartManager();
    PassGraceDelay();
    GameObject& panel = GameObject::Create("pause ads");
    auto& pause = panel.AddComponent<PauseAdsWithVideosManager>();
    pause.m_pauseAdsButton = &GameObject::Create("button").AddComponent<Button>();
    pause.m_pausedTimer = &GameObject::Create("timer").AddComponent<Text>();
    pause.m_progressText = &GameObject::Create("progress").AddComponent<Text>();
    runner.Step();
    // Nine videos through the button leave popups allowed; the tenth, shown through the manager
    // directly, starts the pause and locks the button.
    for (int video = 0; video < 9; ++video) {
        pause.OnClickPauseAds();
        Settle();
        viewer.FinishShowing(true);
        Settle();
    }
    EXPECT_EQ(pause.m_progressText->text, "9/10");
    EXPECT_TRUE(manager->CanShowPopup());
    WatchVideo(EAdsZone::PauseAds, true);
    EXPECT_EQ(Global::GetVideoCount(), 10);
    EXPECT_FALSE(manager->CanShowPopup());
    EXPECT_FALSE(pause.m_pauseAdsButton->interactable());
    // A second may tick over between the start of the pause and this check.
    EXPECT_TRUE(pause.m_pausedTimer->text == "08:00:00" || pause.m_pausedTimer->text == "07:59:59") << pause.m_pausedTimer->text;
    manager->ShowInterstitial();
    Settle();
    EXPECT_FALSE(viewer.showing());

    // Moves the start of the pause eight hours and one second back, so the next frames find it
    // over, reset the count and free the button.
    Global::m_lastAdsDisableTime = DateTime::Now() - std::chrono::hours(8) - std::chrono::seconds(1);
    runner.RunFrames(2, 0.6f);
    EXPECT_EQ(Global::GetVideoCount(), 0);
    EXPECT_EQ(pause.m_progressText->text, "0/10");
    EXPECT_TRUE(pause.m_pauseAdsButton->interactable());
    EXPECT_TRUE(manager->CanShowPopup());
}

TEST(PauseAdsCountdown, FormatsHoursMinutesAndSeconds) {
    EXPECT_EQ(PauseAdsWithVideosManager::FormatRemaining(std::chrono::hours(8)), "08:00:00");
    // 3725 is 1 x 3600 + 2 x 60 + 5. A negative remainder, as below, is shown as zero.
    EXPECT_EQ(PauseAdsWithVideosManager::FormatRemaining(std::chrono::seconds(3725)), "01:02:05");
    EXPECT_EQ(PauseAdsWithVideosManager::FormatRemaining(-std::chrono::seconds(5)), "00:00:00");
}

}  // namespace

namespace {

TEST_F(AdsTest, ServiceRaisesItsEventsOnItsWorkerThread) {
    std::thread::id loadedOn;
    bool onServiceThread = false;
    std::string error;
    service.FailNextLoads(AdFormat::Interstitial, 1, "No fill.");
    Services::Ads().Load(AdFormat::Interstitial, "unit", [&](std::shared_ptr<FullScreenAd> ad, const std::string& message) {
        loadedOn = std::this_thread::get_id();
        onServiceThread = service.OnEventThread();
        error = ad ? "" : message;
    });
    service.WaitForEvents();
    // A thread id never assigned also differs from the main thread's, so onServiceThread is what
    // proves that the callback ran. WaitForEvents comes first because the callback writes these
    // locals from another thread.
    EXPECT_NE(loadedOn, mainThread);
    EXPECT_TRUE(onServiceThread);
    EXPECT_EQ(error, "No fill.");

    std::shared_ptr<FullScreenAd> loaded;
    Services::Ads().Load(AdFormat::Rewarded, "", [&](std::shared_ptr<FullScreenAd> ad, const std::string& message) {
        loaded = ad;
        error = message;
    });
    service.WaitForEvents();
    EXPECT_FALSE(loaded) << "an empty unit id does not load";
    EXPECT_FALSE(error.empty());
}

TEST(HouseAds, ListTakesPlainPictureNamesAndTheirText) {
    // Of six lines two remain. The carriage return after "First" is cut, and the lines without a
    // tab, with a folder in the picture name or with no name are dropped.
    const auto ads = AdOverlays::ParseList("a.png\tFirst\r\nno tab\n../b.png\tEscape\nsub/c.png\tNested\n\tNo picture\nd.png\tLast");
    ASSERT_EQ(ads.size(), 2u);
    EXPECT_EQ(ads[0].picture, "a.png");
    EXPECT_EQ(ads[0].text, "First");
    EXPECT_EQ(ads[1].picture, "d.png");
}

}  // namespace
