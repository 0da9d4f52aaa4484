#pragma once
// The four lifetime counters (coins collected, blocks destroyed, blocks placed, blocks unlocked),
// kept for the life of the installation under "Achievements" and written when the app is paused or
// quits; the first three also go to the leaderboards then.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "state/CustomAchievement.h"

namespace Cubrix {

class AchievementData : public Component {
public:
    static constexpr int kCounters = static_cast<int>(AchievementType::Count);

    static inline Ref<AchievementData> m_instance;

    std::vector<int> m_achievements = std::vector<int>(kCounters, 0);

    // The live object; made (and kept across scene loads) on first use.
    static AchievementData& Instance();

    void Init();
    std::string GetAchievementSaveData() const;
    std::vector<int>& AchievementsData() { return m_achievements; }
    void SaveData();
    void SubmetLeaderboards();

    // Adds `amount` to a counter and reports each achievement it reached or passed.
    void Count(AchievementType type, int amount);

    // The stored text as four counters: missing or unreadable pieces are 0, negative ones 0, and
    // pieces after the fourth are ignored.
    static std::array<int, kCounters> ParseSaveData(std::string_view text);

    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override { SaveData(); }
    void OnDestroy() override;
};

}  // namespace Cubrix
