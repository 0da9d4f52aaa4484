// The reward features in the real game scene: the first day's claim, treasures under broken blocks,
// and coins and achievement counters that survive a restart.
#include <gtest/gtest.h>

#include "GameSceneRun.h"
#include "platform/TempFolder.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/render/Camera.h"
#include "player/PlayerController.h"
#include "rewards/AchievementData.h"
#include "rewards/DailyQuests.h"
#include "rewards/TreasureController.h"
#include "rewards/TreasureObject.h"
#include "shell/UIController.h"
#include "shop/ShopController.h"

namespace Cubrix {
namespace {

// Polled by RunUntil from the first frames on, so the pointer is tested before bLoaded is read
// through it.
bool Loaded() { return Global::playerController && Global::playerController->bLoaded; }

// Counts the treasures still lying in the world by walking the current runtime's live objects, so
// it needs a running game.
int Pickups() {
    int count = 0;
    for (GameObject* live : Runtime::Current().LiveObjects())
        if (live->GetComponent<TreasureObject>()) ++count;
    return count;
}

TEST(RewardsSession, ClaimsBreaksBlocksForTreasureAndKeepsItAll) {
    // Declared outside the inner block so that the folder outlives the first game and the second
    // one finds its saves there.
    Testing::TempFolder folder;
    int coinsAfterClaim = 0;
    {
        // A fixed seed makes the random draws repeat from run to run.
        Random::InitState(99);
        Testing::GameSceneRun game("RewardsWorld");
        ASSERT_TRUE(game.WaitForSpawnArea());
        ASSERT_TRUE(game.runner.RunUntil(Loaded, 900));

        DailyQuests* quests = DailyQuests::m_instance.get();
        ASSERT_TRUE(quests && quests->rewardOffered()) << "a first start offers day 1";
        const int before = ShopController::m_instance->m_coins;
        quests->ClaimDailyReward(1);
        coinsAfterClaim = ShopController::m_instance->m_coins;
        // Days count from 1 but the rewards from 0, so day 1 pays entry 0.
        EXPECT_EQ(coinsAfterClaim, before + quests->m_dailyRewards[0]);

        TreasureController* treasures = TreasureController::m_instance.get();
        ASSERT_TRUE(treasures);
        // With every other weight at zero, coin is the only row left with a chance to be drawn.
        for (LootDropItem& row : treasures->Weights) row.probabilityWeight = 0.0f;
        treasures->Weights[static_cast<size_t>(ETreasureType::coin)].probabilityWeight = 1.0f;

        // Look straight down and break the ground under the player a few times.
        Camera::main()->transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
        UIController& hud = *Global::uiController;
        for (int i = 0; i < 3; ++i) {
            // Press and release fall in separate frames, so a step runs while the button is held;
            // the 40 frames after it give a drop time to appear or be picked up.
            game.runner.Step();
            hud.RemoveBlock(true);
            game.runner.Step();
            hud.RemoveBlock(false);
            game.runner.RunFrames(40);
        }
        const int destroyed = AchievementData::Instance().m_achievements[1];
        EXPECT_GE(destroyed, 1) << "the destroyed-blocks counter follows the blocks";
        // A coin may be collected before this line: one still lying counts 1 + 0, one picked up
        // counts 0 plus the coins gained.
        EXPECT_GE(Pickups() + ShopController::m_instance->m_coins - coinsAfterClaim, 1) << "a coin pickup, or its coins";
        // Taken again because pickups may have raised the balance since the claim; the restarted
        // game is compared with this figure.
        coinsAfterClaim = ShopController::m_instance->m_coins;
        game.runner.input().Quit();
        game.runner.Step();
        ObscuredPrefs::Save();  // as the program does when it ends
        EXPECT_EQ(AchievementData::ParseSaveData(ObscuredPrefs::GetString("Achievements"))[1], destroyed);
    }

    Testing::GameSceneRun again("RewardsWorld");
    ASSERT_TRUE(again.runner.RunUntil(Loaded, 900));
    EXPECT_EQ(ShopController::m_instance->m_coins, coinsAfterClaim);
    EXPECT_FALSE(DailyQuests::m_instance->rewardOffered()) << "day 1 was claimed today";
    EXPECT_GE(AchievementData::Instance().m_achievements[1], 1);
}

}  // namespace
}  // namespace Cubrix
