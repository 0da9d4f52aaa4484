#pragma once
// Talks to the platform's game services: signs in, reports achievements when a counter reaches
// their thresholds and sends leaderboard scores. Lives for the whole run; while it lives the
// world's counters (coins picked up, blocks placed and destroyed) reach the achievement counters.

#include <string>

#include "platform/core/Component.h"
#include "state/CustomAchievement.h"

namespace Cubrix {

class GameServicesController : public Component {
public:
    static inline Ref<GameServicesController> instance;

    // The maker's leaderboard identifiers, by counter: coins, destroyed, placed.
    static inline const std::string kLeaderboards[3] = {"leaderboard_coins_collected", "leaderboard_blocks_destroyed",
                                                        "leaderboard_blocks_placed"};

    bool m_gameServicesAuthFailed = false;

    // Makes the run's controller when there is none; otherwise signs in again after a failed sign-in.
    static void StartOrSignInAgain();

    void Awake() override;
    void Start() override { InitGameServices(); }
    void OnDestroy() override;

    void InitGameServices();
    bool CheckInitialization();
    // Reports every achievement of `aType` whose threshold lies in (_PreviousValue, _CurrentValue]:
    // a counter that jumps past a threshold still reaches it. By default a step of one.
    void CheckForAchievments(AchievementType aType, int _CurrentValue, int _PreviousValue);
    void CheckForAchievments(AchievementType aType, int _CurrentValue) { CheckForAchievments(aType, _CurrentValue, _CurrentValue - 1); }
    void ReportAchievment(const std::string& id, double progress);
    void SubmitScoreToLeaderBoard(int Score, int _ID);
    void ShowAchievementsUI();
    void ShowLeaderBoard();
};

}  // namespace Cubrix
