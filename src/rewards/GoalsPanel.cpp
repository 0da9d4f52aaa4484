/*
 * Fills a panel with achievement rows and leaderboard lines from the shared achievement table and
 * the local counters. Awake hooks Show to the start menu's link and OnDestroy clears it. Show
 * reads the counters afresh on each call, writes the texts through the static naming helpers and
 * only then activates the panel. Counters that change while it is open appear at the next Show.
 */
#include "rewards/GoalsPanel.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "rewards/AchievementData.h"
#include "shell/StartMenuLinks.h"
#include "state/Global.h"

namespace Cubrix {

namespace {

constexpr const char* kTiers[] = {"I", "II", "III", "IV", "V", "VI"};

// Gives null when the row, the child or its Text is missing, so callers can skip that label.
Text* ChildText(GameObject* row, const char* name) {
    Transform* child = row ? row->transform().Find(name) : nullptr;
    return child ? child->gameObject().GetComponent<Text>() : nullptr;
}

void SetRow(GameObject* row, const std::string& name, const std::string& asks, const std::string& progress, glm::vec4 color) {
    for (auto [child, text] : {std::pair{"Name", &name}, std::pair{"Asks", &asks}, std::pair{"Progress", &progress}})
        if (Text* label = ChildText(row, child)) {
            label->text = *text;
            label->color = color;
        }
}

}  // namespace

void GoalsPanel::Awake() {
    const Ref<GoalsPanel> self(this);
    // The link keeps a Ref instead of a bare pointer, so a call after the panel is gone does
    // nothing.
    StartMenuLinks::showAchievements = [self] {
        if (self) self->Show();
    };
}

void GoalsPanel::OnDestroy() { StartMenuLinks::showAchievements = nullptr; }

std::string GoalsPanel::AchievementName(const CustomAchievement& achievement, int tier) {
    static constexpr const char* kNames[] = {"Coin Collector", "Digger", "Builder", "Shopper"};
    // The cast to an unsigned type turns a negative value into a huge one, so the single upper
    // bound check below rejects both ends.
    const auto type = static_cast<size_t>(achievement.m_type);
    const std::string name = type < std::size(kNames) ? kNames[type] : "Goal";
    // Tiers count from 0: tier 0 of the first type gives "Coin Collector I", while tier 6 is past
    // the numerals and gives the bare name.
    return tier >= 0 && static_cast<size_t>(tier) < std::size(kTiers) ? name + " " + kTiers[tier] : name;
}

std::string GoalsPanel::AchievementAsks(const CustomAchievement& achievement) {
    const std::string count = std::to_string(achievement.m_completionValue);
    switch (achievement.m_type) {
        case AchievementType::CraftedCoins: return "Collect " + count + " coins";
        case AchievementType::DestroyedBlocks: return "Break " + count + " blocks";
        case AchievementType::PlaycedBlocks: return "Place " + count + " blocks";
        case AchievementType::UnlockBlocks: return "Unlock " + count + " blocks in the shop";
        case AchievementType::Count: break;
    }
    return count;
}

std::string GoalsPanel::LeaderboardName(int board) {
    static constexpr const char* kNames[] = {"Coins collected", "Blocks destroyed", "Blocks placed"};
    return board >= 0 && static_cast<size_t>(board) < std::size(kNames) ? kNames[board] : "Leaderboard";
}

void GoalsPanel::Show() {
    Global::SetAchievements();
    const std::vector<int>& counters = AchievementData::Instance().m_achievements;
    // A type without a stored counter reads as 0, so a short counter list cannot be overrun.
    auto counter = [&](AchievementType type) {
        const auto index = static_cast<size_t>(type);
        return index < counters.size() ? counters[index] : 0;
    };
    // Counts the rows already named for each type. Numerals follow table order, so a type's
    // thresholds must be listed in rising order for a higher numeral to mean a harder goal.
    int tiers[static_cast<size_t>(AchievementType::Count)] = {};
    const std::vector<CustomAchievement>& achievements = *Global::m_customAchievement;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        GameObject* row = m_rows[i].get();
        if (!row) continue;
        row->SetActive(i < achievements.size());
        if (i >= achievements.size()) continue;
        const CustomAchievement& achievement = achievements[i];
        const auto type = static_cast<size_t>(achievement.m_type);
        const int tier = type < std::size(tiers) ? tiers[type]++ : 0;
        // Progress is capped at the goal: a counter of 130 against 100 shows "100 / 100", and that
        // equality also picks the reached colour.
        const int reached = std::min(counter(achievement.m_type), achievement.m_completionValue);
        SetRow(row, AchievementName(achievement, tier), AchievementAsks(achievement),
               std::to_string(reached) + " / " + std::to_string(achievement.m_completionValue),
               reached >= achievement.m_completionValue ? ReachedColor : LockedColor);
    }
    for (size_t board = 0; board < m_boards.size(); ++board)
        if (GameObject* line = m_boards[board].get()) {
            if (Text* name = ChildText(line, "Name")) name->text = LeaderboardName(static_cast<int>(board));
            // The board's position is used directly as an achievement type, so the boards must
            // stand in the order of the enum's first values.
            if (Text* score = ChildText(line, "Score")) score->text = std::to_string(counter(static_cast<AchievementType>(board)));
        }
    if (m_panel) m_panel->SetActive(true);
}

void GoalsPanel::Hide() {
    if (m_panel) m_panel->SetActive(false);
}

}  // namespace Cubrix
