#include "rewards/FortuneWheelManager.h"

#include <cstddef>

#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace Cubrix {

int FortuneWheelManager::GetPrediction(std::vector<LootDropItem>& _Weights) { return GetPrediction(_Weights, Random::value()); }

int FortuneWheelManager::GetPrediction(std::vector<LootDropItem>& _Weights, float fraction) {
    float total = 0.0f;
    for (LootDropItem& item : _Weights) {
        if (item.probabilityWeight < 0.0f) {
            Log::Warning("You can't have negative weight on an item. Reseting item's weight to 0.");
            item.probabilityWeight = 0.0f;
        }
        item.probabilityRangeFrom = total;
        total += item.probabilityWeight;
        item.probabilityRangeTo = total;
    }
    // With nothing to share, every row's share is 0 rather than 0 / 0.
    for (LootDropItem& item : _Weights) item.probabilityPercent = total > 0.0f ? item.probabilityWeight / total * 100.0f : 0.0f;

    const float draw = fraction * total;
    for (size_t i = 0; i < _Weights.size(); ++i) {
        if (_Weights[i].probabilityRangeFrom < draw && _Weights[i].probabilityRangeTo > draw) return static_cast<int>(i);
    }
    Log::Error("Item couldn't be picked... Be sure that all of your active loot drop tables have assigned at least one item!");
    return 0;
}

}  // namespace Cubrix
