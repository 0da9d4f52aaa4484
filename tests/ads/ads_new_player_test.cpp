// A new player meets full-screen advertisements rarely: the settings and the daily gifts show none
// in the first ten minutes of a new player's run, and the scene's weight tables keep button rolls
// under one interstitial per five minutes of busy play.
#include <gtest/gtest.h>

#include "AdsTestScene.h"
#include "content/AdsBuilder.h"
#include "rewards/RewardLinks.h"
#include "shell/StartMenuLinks.h"

namespace Cubrix {
namespace {

using Testing::AdsTest;

TEST_F(AdsTest, SettingsAndDailyGiftsWaitTenMinutesForANewPlayer) {
    struct Case {
        int startups;
        int secondsPlayed;
        bool shown;
    };
    const Case cases[] = {
        {0, 300, false}, {0, 599, false}, {0, 601, true},
        {2, 400, false}, {2, 601, true},
        {3, 30, true},  // a returning player has only the grace delay
    };
    for (const Case& c : cases) {
        for (const auto* link : {&StartMenuLinks::showInterstitial, &RewardLinks::showInterstitial}) {
            SCOPED_TRACE(std::to_string(c.startups) + " start-ups, " + std::to_string(c.secondsPlayed) + " s, " +
                         (link == &RewardLinks::showInterstitial ? "daily gifts" : "settings"));
            StartManager(c.startups);
            manager->m_startupTime = DateTime::Now() - std::chrono::seconds(c.secondsPlayed);
            const int before = viewer.shows();
            ASSERT_TRUE(*link);
            (*link)();
            Settle();
            EXPECT_EQ(viewer.shows() - before, c.shown ? 1 : 0);
            viewer.FinishShowing(true);
            Destroy(&manager->gameObject());
            Settle();
        }
    }
}

float ShowChance(const std::vector<LootDropItem>& table) {
    float total = 0.0f;
    for (const LootDropItem& row : table) total += row.probabilityWeight;
    return total > 0.0f ? table[1].probabilityWeight / total : 0.0f;
}

TEST_F(AdsTest, TheScenesWeightsKeepInterstitialsRare) {
    AdsBuilder::EnsureManager();
    Settle();
    const AdsManager& scene = *AdsManager::instance;
    ASSERT_EQ(scene.m_adWeightInterstitialShop.size(), 3u);
    ASSERT_EQ(scene.m_adWeightInterstitial.size(), 3u);
    ASSERT_EQ(scene.m_adWeightApOpenAd.size(), 3u);
    // Five busy minutes: the shop opened twice a minute, the checkpoints once, one world loaded.
    const float perFiveMinutes = 5.0f * (2.0f * ShowChance(scene.m_adWeightInterstitialShop) + ShowChance(scene.m_adWeightInterstitial)) +
                                 ShowChance(scene.m_adWeightApOpenAd);
    EXPECT_LE(perFiveMinutes, 1.0f);
    EXPECT_GT(perFiveMinutes, 0.0f) << "advertisements still show";
    EXPECT_EQ(AdsManager::m_afterInstallAdDelay, 180);
    EXPECT_EQ(AdsManager::m_secondStartupAdDelay, 120);
    EXPECT_EQ(AdsManager::m_moreStartupsAdDelay, 60);
    Destroy(&AdsManager::instance->gameObject());
    Settle();
}

}  // namespace
}  // namespace Cubrix
