/*
 * Answers each callback inside the call itself, without a queue or a file, so a caller can check
 * the result on its next line. Authenticate copies the scripted outcome into the signed-in flag,
 * and both kinds of report then answer with that flag. Reports are recorded whether or not anyone
 * is signed in.
 */
#pragma once
// Headless game services: records every report and screen; sign-in answers as scripted.

#include <string>
#include <utility>
#include <vector>

#include "platform/services/GameServices.h"

namespace Cubrix {

class GameServicesHeadless : public GameServices {
public:
    // Takes effect at the next Authenticate; a scripted failure there also ends an earlier
    // successful sign-in.
    void ScriptSignIn(bool succeeds) { m_signInSucceeds = succeeds; }

    void Authenticate(std::function<void(bool signedIn)> onAnswer) override {
        ++m_signIns;
        m_signedIn = m_signInSucceeds;
        if (onAnswer) onAnswer(m_signedIn);
    }
    bool authenticated() const override { return m_signedIn; }
    void ReportProgress(const std::string& achievementId, double percent, std::function<void(bool)> onAnswer) override {
        progress.emplace_back(achievementId, percent);
        if (onAnswer) onAnswer(m_signedIn);
    }
    void ReportScore(int64_t score, const std::string& boardId, std::function<void(bool)> onAnswer) override {
        // The stored pair has the board first, the reverse of the parameter order.
        scores.emplace_back(boardId, score);
        if (onAnswer) onAnswer(m_signedIn);
    }
    void ShowAchievementsUI() override { ++achievementScreens; }
    void ShowLeaderboardUI() override { ++leaderboardScreens; }

    int signIns() const { return m_signIns; }

    std::vector<std::pair<std::string, double>> progress;
    std::vector<std::pair<std::string, int64_t>> scores;
    int achievementScreens = 0;
    int leaderboardScreens = 0;

private:
    bool m_signInSucceeds = true;
    bool m_signedIn = false;
    int m_signIns = 0;
};

}  // namespace Cubrix
