#pragma once
// The treasure pickups a broken block may leave: a coin pile and bronze, silver and gold chests,
// each a small box with a trigger, on the "Coin" layer so the look raycast passes through them.

#include <vector>

#include "platform/core/Object.h"

namespace Cubrix {

class GameObject;

class TreasureTemplates {
public:
    // Coin, bronze, silver, gold: entry t - 1 is the pickup of treasure type t.
    static std::vector<Ref<GameObject>> Create();
};

}  // namespace Cubrix
