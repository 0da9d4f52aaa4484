/*
 * Signs in to the platform's game services and passes achievement progress and scores on to them.
 * Awake points three static counter links at AchievementData and OnDestroy clears them, so
 * counting lasts as long as the registered instance. A single flag records a failed sign-in: the
 * authentication callback writes it, and StartOrSignInAgain and CheckInitialization read it to
 * decide on a retry.
 */
#include "rewards/GameServicesController.h"

#include "blocks/VoxelEventsLinks.h"
#include "environment/CoinLinks.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/services/Services.h"
#include "rewards/AchievementData.h"
#include "state/Global.h"
#include "world/Voxel.h"

namespace Cubrix {

void GameServicesController::StartOrSignInAgain() {
    GameServicesController* controller = instance.get();
    if (!controller) {
        GameObject::Create("GameServicesController").AddComponent<GameServicesController>();
        return;
    }
    if (controller->m_gameServicesAuthFailed) {
        controller->m_gameServicesAuthFailed = false;
        controller->InitGameServices();
    }
}

void GameServicesController::Awake() {
    instance = this;
    DontDestroyOnLoad(gameObject());
    Global::SetAchievements();
    AchievementData::Instance();
    CoinLinks::countCollectedCoins = [](int coins) { AchievementData::Instance().Count(AchievementType::CraftedCoins, coins); };
    VoxelEventsLinks::countPlacedBlock = [] { AchievementData::Instance().Count(AchievementType::PlaycedBlocks, 1); };
    Voxel::countDestroyedBlock = [] { AchievementData::Instance().Count(AchievementType::DestroyedBlocks, 1); };
}

// A controller that is not the registered instance leaves at once, so its end does not cut the
// links of the one still in charge.
void GameServicesController::OnDestroy() {
    if (instance != this) return;
    instance.reset();
    CoinLinks::countCollectedCoins = nullptr;
    VoxelEventsLinks::countPlacedBlock = nullptr;
    Voxel::countDestroyedBlock = nullptr;
}

void GameServicesController::InitGameServices() {
    // The callback holds a Ref and tests it, because the controller may be gone when the answer
    // arrives.
    Services::Games().Authenticate([ref = Ref<GameServicesController>(this)](bool signedIn) {
        if (GameServicesController* controller = ref.get()) controller->m_gameServicesAuthFailed = !signedIn;
    });
}

// True means no failure is recorded, which also holds while an answer is pending. After a retry
// the result is false only if the callback has already reported failure within the call.
bool GameServicesController::CheckInitialization() {
    if (!m_gameServicesAuthFailed) return true;
    m_gameServicesAuthFailed = false;
    InitGameServices();
    return !m_gameServicesAuthFailed;
}

void GameServicesController::CheckForAchievments(AchievementType aType, int _CurrentValue, int _PreviousValue) {
    Global::SetAchievements();
    for (const CustomAchievement& achievement : *Global::m_customAchievement) {
        // With a threshold of 100, a step from 95 to 103 reports it, and the next step from 103
        // does not repeat it.
        if (achievement.m_type == aType && achievement.m_completionValue > _PreviousValue && achievement.m_completionValue <= _CurrentValue) {
            ReportAchievment(achievement.m_id, 100.0);
        }
    }
}

void GameServicesController::ReportAchievment(const std::string& id, double progress) {
    Services::Games().ReportProgress(id, progress, [](bool ok) { Log::Info(ok ? "OnAchievmentSuccess !!!" : "OnAchievmentFailure !!!"); });
}

void GameServicesController::SubmitScoreToLeaderBoard(int Score, int _ID) {
    // Any _ID other than 0 or 1 selects the third board, so the index stays in range.
    const std::string& board = kLeaderboards[_ID == 0 ? 0 : _ID == 1 ? 1 : 2];
    Services::Games().ReportScore(Score, board, [](bool ok) { Log::Info(std::string("ReportScore - ") + (ok ? "True" : "False")); });
}

void GameServicesController::ShowAchievementsUI() { Services::Games().ShowAchievementsUI(); }

void GameServicesController::ShowLeaderBoard() { Services::Games().ShowLeaderboardUI(); }

}  // namespace Cubrix
