#pragma once
// The fortune wheel, and the weighted random pick that the wheel, the treasures and the advertising
// manager share.

#include <vector>

#include "platform/core/Component.h"
#include "rewards/LootDropItem.h"

namespace Cubrix {

class FortuneWheelManager : public Component {
public:
    // Picks a row by weight and returns its position. Writes each row's range and percent on the
    // way; negative weights are reset to 0 (with a warning). An empty table, all-zero weights or a
    // draw on a range boundary log an error and give 0.
    static int GetPrediction(std::vector<LootDropItem>& _Weights);
    // The same pick with the draw given: `fraction` in [0, 1] of the total weight.
    static int GetPrediction(std::vector<LootDropItem>& _Weights, float fraction);
};

}  // namespace Cubrix
