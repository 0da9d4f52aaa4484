#pragma once
// Desktop game services, kept on this machine: "<data>/GameServices.json" (written atomically) holds
// each achievement's progress and each board's best score; the screens are small in-game
// dialogs listing them.

#include <map>
#include <string>

#include "platform/services/GameServices.h"

namespace Cubrix {

class MainThreadQueue;

class GameServicesLocal : public GameServices {
public:
    GameServicesLocal(std::string path, MainThreadQueue& mainThread);

    void Authenticate(std::function<void(bool signedIn)> onAnswer) override;
    bool authenticated() const override { return m_signedIn; }
    void ReportProgress(const std::string& achievementId, double percent, std::function<void(bool)> onAnswer) override;
    void ReportScore(int64_t score, const std::string& boardId, std::function<void(bool)> onAnswer) override;
    void ShowAchievementsUI() override;
    void ShowLeaderboardUI() override;

    const std::map<std::string, double>& achievements() const { return m_achievements; }
    const std::map<std::string, int64_t>& scores() const { return m_scores; }

private:
    bool Save() const;
    void Answer(std::function<void(bool)> onAnswer, bool ok);

    std::string m_path;
    MainThreadQueue& m_mainThread;
    bool m_signedIn = false;
    std::map<std::string, double> m_achievements;
    std::map<std::string, int64_t> m_scores;
};

}  // namespace Cubrix
