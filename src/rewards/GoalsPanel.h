#pragma once
// The player's goals: every achievement with its name, what it asks and how far the player has
// come (locked ones dimmed), and the three leaderboards under their display names with the
// player's own best. Opened from the start menu's Achievements and Leaderboard buttons.

#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/core/Component.h"
#include "state/CustomAchievement.h"

namespace Cubrix {

class GameObject;

class GoalsPanel : public Component {
public:
    static constexpr glm::vec4 ReachedColor{1.0f, 0.85f, 0.3f, 1.0f};
    static constexpr glm::vec4 LockedColor{0.75f, 0.75f, 0.8f, 0.45f};

    Ref<GameObject> m_panel;
    // One row per achievement, in the order of the table: children "Name", "Asks", "Progress".
    std::vector<Ref<GameObject>> m_rows;
    // One line per leaderboard: children "Name", "Score".
    std::vector<Ref<GameObject>> m_boards;

    void Awake() override;
    void OnDestroy() override;

    void Show();
    void Hide();

    static std::string AchievementName(const CustomAchievement& achievement, int tier);
    static std::string AchievementAsks(const CustomAchievement& achievement);
    static std::string LeaderboardName(int board);
};

}  // namespace Cubrix
