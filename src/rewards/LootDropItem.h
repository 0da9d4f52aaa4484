#pragma once
// One row of a weight table: the scene sets the weight, a weighted pick fills in the rest.

namespace Cubrix {

struct LootDropItem {
    float probabilityWeight = 0.0f;
    float probabilityPercent = 0.0f;    // the row's share of the total weight, in percent
    float probabilityRangeFrom = 0.0f;  // running total before this row
    float probabilityRangeTo = 0.0f;    // running total after this row
};

}  // namespace Cubrix
