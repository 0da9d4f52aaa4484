/*
 * Checks the goals once a frame by polling the achievement counters, the held block and the
 * player's condition, rather than waiting for events. A goal met goes through Reach, which sets
 * its bit in m_reached, stores the bits and pays; ShowLines then redraws the strip from the same
 * bits. Start must load the bits and the placed count before the first Update.
 */
#include "rewards/FirstGoals.h"

#include <algorithm>

#include "blocks/DefaultVoxelEvents.h"
#include "blocks/VoxelDoorEvents.h"
#include "blocks/VoxelEventsLinks.h"
#include "environment/CoinLinks.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/ObscuredPrefs.h"
#include "platform/ui/Text.h"
#include "rewards/AchievementData.h"
#include "state/PreferenceKeys.h"
#include "world/Engine.h"

namespace Cubrix {

namespace {

constexpr int kLying = 1;  // the player's condition in a bed

int Counter(AchievementType type) {
    const std::vector<int>& counters = AchievementData::Instance().m_achievements;
    const auto index = static_cast<size_t>(type);
    return index < counters.size() ? counters[index] : 0;
}

bool HoldsDoor() {
    GameObject* held = Engine::GetVoxelTemplate(DefaultVoxelEvents::HeldBlock());
    return held && held->GetComponent<VoxelDoorEvents>();
}

}  // namespace

void FirstGoals::Start() {
    m_reached = ObscuredPrefs::GetInt(PreferenceKeys::FirstGoals, 0);
    // Blocks placed in earlier sessions must not look new, or the first Update with a door in hand
    // would pay for one.
    m_placedSeen = Counter(AchievementType::PlaycedBlocks);
    ShowLines();
}

void FirstGoals::Update() {
    const int placed = Counter(AchievementType::PlaycedBlocks);
    // A door counts when a block is placed while a door is held.
    if (placed > m_placedSeen && HoldsDoor()) Reach(Goal::BuildDoor);
    // Updated after the door check, which needs the old count to see that a block was just placed.
    m_placedSeen = placed;
    if (placed >= kBlocksToPlace) Reach(Goal::PlaceBlocks);
    if (Counter(AchievementType::CraftedCoins) >= kCoinsToCollect) Reach(Goal::CollectCoins);
    if (VoxelEventsLinks::playerCondition && VoxelEventsLinks::playerCondition() == kLying) Reach(Goal::SleepInBed);
    ShowLines();
}

void FirstGoals::Reach(Goal goal) {
    // Update calls this each frame for a counter goal already met, so this check is what keeps it
    // to one payment.
    if (Reached(goal)) return;
    // The bit number is the Goal value, SleepInBed giving 1 << 2 = 4; renumbering the goals would
    // change what stored bits mean.
    m_reached |= 1 << static_cast<int>(goal);
    ObscuredPrefs::SetInt(PreferenceKeys::FirstGoals, m_reached);
    if (CoinLinks::updateCoins) CoinLinks::updateCoins(m_reward, true);
}

int FirstGoals::Progress(Goal goal) const {
    switch (goal) {
        case Goal::PlaceBlocks: return std::min(Counter(AchievementType::PlaycedBlocks), kBlocksToPlace);
        case Goal::CollectCoins: return std::min(Counter(AchievementType::CraftedCoins), kCoinsToCollect);
        default: return Reached(goal) ? 1 : 0;
    }
}

std::string FirstGoals::Caption(Goal goal, int progress) {
    switch (goal) {
        // The 10 here and the 5 below are plain text and must follow kBlocksToPlace and
        // kCoinsToCollect.
        case Goal::PlaceBlocks: return "Place 10 blocks (" + std::to_string(progress) + "/10)";
        case Goal::BuildDoor: return "Build a door";
        case Goal::SleepInBed: return "Sleep in a bed";
        case Goal::CollectCoins: return "Collect 5 coins (" + std::to_string(progress) + "/5)";
        case Goal::Count: break;
    }
    return {};
}

void FirstGoals::ShowLines() {
    int left = 0;
    for (int i = 0; i < kGoals; ++i) {
        const auto goal = static_cast<Goal>(i);
        GameObject* line = m_lines[static_cast<size_t>(i)].get();
        if (!line) continue;
        line->SetActive(!Reached(goal));
        if (Reached(goal)) continue;
        ++left;
        // Slot 0 is the title's, so the first goal left sits at -46 * 1.5 = -69 and the next at
        // -115.
        if (auto* rect = line->GetComponent<RectTransform>())
            rect->anchoredPosition.y = -kLineHeight * (static_cast<float>(left) + 0.5f);
        if (Transform* text = line->transform().Find("Text"))
            if (Text* label = text->gameObject().GetComponent<Text>()) {
                const std::string caption = Caption(goal, Progress(goal)) + "  +" + std::to_string(m_reward);
                if (label->text != caption) label->text = caption;
            }
    }
    GameObject* strip = m_strip.get();
    if (!strip) return;
    if (strip->activeSelf() != (left > 0)) strip->SetActive(left > 0);
    // The extra line is the title's: two goals left make 46 * 3 = 138.
    if (auto* rect = strip->GetComponent<RectTransform>()) rect->sizeDelta.y = kLineHeight * static_cast<float>(left + 1);
}

}  // namespace Cubrix
