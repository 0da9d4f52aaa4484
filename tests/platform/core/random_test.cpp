/*
 * Checks the random generator for repeatable sequences, correct bounds and full coverage. The
 * generator is shared static state that InitState reseeds, so the first three tests seed it
 * themselves and do not depend on which test ran before.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "platform/core/Random.h"

using namespace Cubrix;

TEST(Random, TheSameSeedGivesTheSameSequence) {
    auto draw = [] {
        // Mixes all three kinds of draw, so the integer and float ranges are also tied to the
        // seed.
        std::vector<float> values;
        for (int i = 0; i < 8; ++i) values.push_back(Random::value());
        values.push_back(static_cast<float>(Random::Range(0, 1000)));
        values.push_back(Random::Range(-5.0f, 5.0f));
        return values;
    };
    Random::InitState(42);
    const std::vector<float> first = draw();
    Random::InitState(42);
    EXPECT_EQ(draw(), first);
    Random::InitState(43);
    EXPECT_NE(draw(), first);
}

TEST(Random, ValuesStayInTheirRanges) {
    Random::InitState(7);
    for (int i = 0; i < 20000; ++i) {
        const float v = Random::value();
        ASSERT_TRUE(v >= 0.0f && v <= 1.0f) << v;
        // The bounds are given in reverse, which is allowed; either end may be returned.
        const float r = Random::Range(2.5f, -1.5f);
        ASSERT_TRUE(r >= -1.5f && r <= 2.5f) << r;
        const int n = Random::Range(-3, 4);
        ASSERT_TRUE(n >= -3 && n < 4) << n;
    }
}

TEST(Random, IntegerRangesCoverEveryValueAndExcludeTheTop) {
    struct Case {
        int a, b;
        std::set<int> expected;
    };
    const Case cases[] = {
        {0, 3, {0, 1, 2}},
        {5, 5, {5}},
        {4, 1, {2, 3, 4}},  // reversed: (b, a]
        {-2, 0, {-2, -1}},
    };
    Random::InitState(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + ".." + std::to_string(c.b));
        std::set<int> seen;
        // With at most three possible values, 500 draws miss one with negligible chance, and the
        // fixed seed makes the outcome repeatable. Comparing the sets also catches values outside
        // the range.
        for (int i = 0; i < 500; ++i) seen.insert(Random::Range(c.a, c.b));
        EXPECT_EQ(seen, c.expected);
    }
}

TEST(Random, TheWholeIntRangeDoesNotOverflow) {
    for (int i = 0; i < 1000; ++i) {
        // The span from INT_MIN to INT_MAX is 2^32 - 1, too large for an int, so the width has to
        // be computed in a wider or unsigned type.
        const int n = Random::Range(INT_MIN, INT_MAX);
        ASSERT_LT(n, INT_MAX);
    }
}
