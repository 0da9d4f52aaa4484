// Achievement counters, their thresholds and the leaderboards, recorded by the headless game services.
#include "rewards/AchievementData.h"

#include "RewardFixture.h"
#include "blocks/VoxelEventsLinks.h"
#include "environment/CoinLinks.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/prefs/ObscuredPrefs.h"
#include "platform/services/GameServicesHeadless.h"
#include "platform/services/Services.h"
#include "rewards/GameServicesController.h"
#include "state/PreferenceKeys.h"
#include "world/Voxel.h"

namespace Cubrix {
namespace {

// Connects the tests to the headless game services, which record reports instead of sending them.
// Controller() creates the component that installs the counting hooks; until it has run,
// controller is null and the hooks are empty.
class AchievementsTest : public test::RewardFixture {
protected:
    // A cast to a reference throws if the services are of another type, so a wrong setup fails
    // here and not in a later check.
    AchievementsTest() : games(dynamic_cast<GameServicesHeadless&>(Services::Games())) {}
    GameServicesController& Controller() {
        controller = &GameObject::Create("GameServicesController").AddComponent<GameServicesController>();
        // One frame lets the new component start, after which the counting hooks can be called.
        runner.Step(0.02f);
        return *controller;
    }
    // Keeps the order of the reports and any repeats, so an achievement reported twice shows as an
    // extra entry.
    std::vector<std::string> Reported() const {
        std::vector<std::string> ids;
        for (const auto& [id, percent] : games.progress) ids.push_back(id);
        return ids;
    }

    GameServicesHeadless& games;
    GameServicesController* controller = nullptr;
};

TEST_F(AchievementsTest, StoredCountersAreReadSafely) {
    // The result has four counters whatever the text holds. A bad piece becomes 0 but keeps its
    // place, so in "x,-5,,9" the 9 is still the fourth. The 14-digit number does not fit an int
    // and also reads as 0.
    const std::pair<const char*, std::array<int, 4>> cases[] = {
        {"0,0,0,0", {0, 0, 0, 0}},
        {"12,340,5,21", {12, 340, 5, 21}},
        {"7,8", {7, 8, 0, 0}},            // padded
        {"", {0, 0, 0, 0}},
        {"1,2,3,4,5,6", {1, 2, 3, 4}},    // extra pieces ignored
        {"x,-5,,9", {0, 0, 0, 9}},        // unreadable and negative pieces are 0
        {"99999999999999,1,1,1", {0, 1, 1, 1}},
        {",,,,,,,,", {0, 0, 0, 0}},
    };
    for (const auto& [text, counters] : cases) EXPECT_EQ(AchievementData::ParseSaveData(text), counters) << text;

    ObscuredPrefs::SetString(PreferenceKeys::Achievements, "3,4");
    EXPECT_EQ(AchievementData::Instance().AchievementsData(), (std::vector<int>{3, 4, 0, 0}));
}

TEST_F(AchievementsTest, ThresholdsReportOnceEvenWhenACounterJumpsPastThem) {
    Controller();
    AchievementData& data = AchievementData::Instance();
    // The order is coins, destroyed, placed, unlocked. Three counters start one short of a
    // threshold; the placed blocks start at 0 and climb the whole way.
    data.m_achievements = {99, 99, 0, 19};

    for (int i = 0; i < 2; ++i) Voxel::countDestroyedBlock();  // the 100th and the 101st
    EXPECT_EQ(Reported(), std::vector<std::string>{"achievement_destroyed_100"});

    // Cleared before each step, so the next check sees only the reports of that step.
    games.progress.clear();
    CoinLinks::countCollectedCoins(3);  // 99 -> 102 passes 100
    EXPECT_EQ(Reported(), std::vector<std::string>{"achievement_coins_100"});

    games.progress.clear();
    CoinLinks::countCollectedCoins(1000);  // 102 -> 1102 passes 500
    EXPECT_EQ(Reported(), std::vector<std::string>{"achievement_coins_500"});

    games.progress.clear();
    // The first 99 calls must report nothing; only the hundredth does.
    for (int i = 0; i < 100; ++i) VoxelEventsLinks::countPlacedBlock();
    EXPECT_EQ(Reported(), std::vector<std::string>{"achievement_placed_100"});
    EXPECT_EQ(data.m_achievements[2], 100);

    games.progress.clear();
    controller->CheckForAchievments(AchievementType::UnlockBlocks, 20);  // the shop's step of one
    EXPECT_EQ(Reported(), std::vector<std::string>{"achievement_unlocked_20"});
    EXPECT_EQ(games.progress[0].second, 100.0);
}

TEST_F(AchievementsTest, PausingStoresTheCountersAndSubmitsThreeBoards) {
    Controller();
    AchievementData& data = AchievementData::Instance();
    // Four different values make a swapped counter visible. The fourth, for unlocked blocks, is
    // stored but has no leaderboard.
    data.m_achievements = {5, 6, 7, 8};
    LogCapture log;
    data.OnApplicationPause(true);
    EXPECT_EQ(ObscuredPrefs::GetString(PreferenceKeys::Achievements), "5,6,7,8");
    const std::vector<std::pair<std::string, int64_t>> boards = {
        {"leaderboard_coins_collected", 5}, {"leaderboard_blocks_destroyed", 6}, {"leaderboard_blocks_placed", 7}};
    EXPECT_EQ(games.scores, boards);
    EXPECT_TRUE(log.Contains("ReportScore - True"));
}

TEST_F(AchievementsTest, WithoutTheControllerNothingCounts) {
    EXPECT_FALSE(Voxel::countDestroyedBlock);
    Controller();
    EXPECT_TRUE(CoinLinks::countCollectedCoins);
    Destroy(&controller->gameObject());
    // The hooks are checked after a frame has passed, when the destroyed controller has taken its
    // functions out again.
    runner.Step(0.02f);
    EXPECT_FALSE(CoinLinks::countCollectedCoins);
    EXPECT_FALSE(VoxelEventsLinks::countPlacedBlock);
}

TEST_F(AchievementsTest, AFailedSignInIsRetried) {
    // Scripted before the controller exists, so that its first attempt at the start already fails.
    games.ScriptSignIn(false);
    Controller();
    EXPECT_TRUE(controller->m_gameServicesAuthFailed);
    EXPECT_FALSE(controller->CheckInitialization());
    games.ScriptSignIn(true);
    EXPECT_TRUE(controller->CheckInitialization());
    // One attempt at the start and one for each of the two CheckInitialization calls, of which
    // only the last succeeds.
    EXPECT_EQ(games.signIns(), 3);
    controller->ShowAchievementsUI();
    controller->ShowLeaderBoard();
    EXPECT_EQ(games.achievementScreens, 1);
    EXPECT_EQ(games.leaderboardScreens, 1);
}

}  // namespace
}  // namespace Cubrix
