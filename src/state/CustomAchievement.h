#pragma once
// One achievement threshold: reported to game services when its counter reaches the value.

#include <cstdint>
#include <string>

namespace Cubrix {

// The value is the counter's index in the achievement counters.
enum class AchievementType : int32_t { CraftedCoins = 0, DestroyedBlocks = 1, PlaycedBlocks = 2, UnlockBlocks = 3, Count = 4 };

struct CustomAchievement {
    AchievementType m_type = AchievementType::CraftedCoins;
    std::string m_id;  // the game-services achievement identifier
    int32_t m_completionValue = 0;
    int32_t m_currentValue = 0;
};

}  // namespace Cubrix
