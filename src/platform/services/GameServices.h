#pragma once
// Game services: sign-in, achievement progress, leaderboard scores and their screens. Every answer
// (a success flag) arrives on the main thread.
//
//   auto& games = Services::Games();
//   games.Authenticate([](bool ok) { GameServicesController::instance->m_gameServicesAuthFailed = !ok; });
//   games.ReportProgress(achievementId, 100.0, [](bool ok) { ... });
//   games.ReportScore(coins, boardId, [](bool ok) { Log::Info(...); });

#include <cstdint>
#include <functional>
#include <string>

namespace Cubrix {

class GameServices {
public:
    virtual ~GameServices() = default;

    virtual void Authenticate(std::function<void(bool signedIn)> onAnswer) = 0;
    virtual bool authenticated() const = 0;
    // `percent` from 0 to 100; progress never goes back.
    virtual void ReportProgress(const std::string& achievementId, double percent, std::function<void(bool)> onAnswer) = 0;
    // A board keeps the best score it was given.
    virtual void ReportScore(int64_t score, const std::string& boardId, std::function<void(bool)> onAnswer) = 0;
    virtual void ShowAchievementsUI() = 0;
    virtual void ShowLeaderboardUI() = 0;
};

}  // namespace Cubrix
