// The weighted pick: ranges and percents it writes, the row a draw lands in, and the error result.
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "rewards/FortuneWheelManager.h"

namespace Cubrix {
namespace {

// Sets the weights alone; the ranges and percents are filled in by the pick, which is why it takes
// the table by reference.
std::vector<LootDropItem> Table(std::initializer_list<float> weights) {
    std::vector<LootDropItem> rows;
    for (float weight : weights) rows.push_back({weight});
    return rows;
}

constexpr const char* kPickError = "Item couldn't be picked";

TEST(GetPrediction, WritesRangesAndPercents) {
    std::vector<LootDropItem> rows = Table({1, 1, 2});
    // The draw is 0.5 * 4 = 2.0, on the boundary between the last two rows. The table is written
    // even though such a draw picks no row.
    FortuneWheelManager::GetPrediction(rows, 0.5f);
    // Ranges are running sums of the weights, and percents are shares of the total: the last row
    // covers 2 to 4, and 2 / 4 is 50 percent.
    const float from[] = {0, 1, 2}, to[] = {1, 2, 4}, percent[] = {25, 25, 50};
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_FLOAT_EQ(rows[i].probabilityRangeFrom, from[i]);
        EXPECT_FLOAT_EQ(rows[i].probabilityRangeTo, to[i]);
        EXPECT_FLOAT_EQ(rows[i].probabilityPercent, percent[i]);
    }
}

TEST(GetPrediction, DrawsLandInTheirRowAndBoundariesGiveTheError) {
    struct Case {
        std::vector<LootDropItem> rows;
        float fraction;
        int expected;
        bool error;
    };
    Case cases[] = {
        {Table({}), 0.5f, 0, true},             // empty table
        {Table({0, 0, 0}), 0.5f, 0, true},      // nothing to share
        {Table({5}), 0.3f, 0, false},           // one row takes every inner draw
        {Table({5}), 0.0f, 0, true},            // ...but not its ends
        {Table({0, 1, 0}), 0.5f, 1, false},
        {Table({0, 1, 0}), 0.0f, 0, true},
        {Table({0, 1, 0}), 1.0f, 0, true},
        {Table({1, 1, 2}), 0.3f, 1, false},     // draw 1.2
        {Table({1, 1, 2}), 0.25f, 0, true},     // draw 1.0 sits on a boundary
        {Table({1, 1, 2}), 0.9f, 2, false},
        {Table({-2, -3}), 0.5f, 0, true},       // negative weights become 0
    };
    for (Case& c : cases) {
        // A fresh capture for each case. The error result 0 is also a valid row, so the log
        // message is what tells the two apart.
        LogCapture log;
        EXPECT_EQ(FortuneWheelManager::GetPrediction(c.rows, c.fraction), c.expected) << c.rows.size() << " rows at " << c.fraction;
        EXPECT_EQ(log.Contains(kPickError), c.error) << c.rows.size() << " rows at " << c.fraction;
    }
}

TEST(GetPrediction, NegativeWeightsAreResetWithAWarning) {
    std::vector<LootDropItem> rows = Table({-2, 3});
    LogCapture log;
    // With -2 reset to 0 the total is 3 and the draw 1.5, inside the second row.
    EXPECT_EQ(FortuneWheelManager::GetPrediction(rows, 0.5f), 1);
    EXPECT_TRUE(log.Contains("You can't have negative weight on an item. Reseting item's weight to 0."));
    EXPECT_FLOAT_EQ(rows[0].probabilityWeight, 0.0f);
    EXPECT_FLOAT_EQ(rows[0].probabilityPercent, 0.0f);
    EXPECT_FLOAT_EQ(rows[1].probabilityPercent, 100.0f);
}

TEST(GetPrediction, SeededDrawsFollowTheWeights) {
    std::vector<LootDropItem> rows = Table({1, 0, 3});
    Random::InitState(7);
    int hits[3] = {};
    constexpr int kDraws = 4000;
    for (int i = 0; i < kDraws; ++i) {
        const int row = FortuneWheelManager::GetPrediction(rows);
        // These checks also guard the index into `hits`.
        ASSERT_GE(row, 0);
        ASSERT_LT(row, 3);
        ++hits[row];
    }
    // A row of weight 0 has an empty range, and no draw can lie strictly inside it.
    EXPECT_EQ(hits[1], 0);
    EXPECT_NEAR(hits[0] / double(kDraws), 0.25, 0.03);
    EXPECT_NEAR(hits[2] / double(kDraws), 0.75, 0.03);
}

}  // namespace
}  // namespace Cubrix
