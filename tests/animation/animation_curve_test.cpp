/*
 * Checks that a curve interpolates between its keys, holds its end values outside them and keeps
 * its keys in time order.
 */
#include "platform/animation/AnimationCurve.h"

#include <limits>

#include <gtest/gtest.h>

namespace Cubrix {
namespace {

TEST(AnimationCurve, EvaluatesBetweenAndBeyondItsKeys) {
    struct Case {
        const char* what;
        AnimationCurve curve;
        float time;
        float expected;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // Linear and EaseInOut take start time, start value, end time and end value. A quarter of the
    // way from 0 to 10 gives 2.5. The ease follows 3t² - 2t³, so 0.1 gives 0.03 - 0.002 = 0.028.
    // An infinite tangent turns a segment into a step that jumps only at the next key.
    const Case cases[] = {
        {"linear middle", AnimationCurve::Linear(0, 0, 2, 10), 0.5f, 2.5f},
        {"linear at a key", AnimationCurve::Linear(0, 0, 2, 10), 2.0f, 10.0f},
        {"before the first key", AnimationCurve::Linear(1, 3, 2, 10), -5.0f, 3.0f},
        {"after the last key", AnimationCurve::Linear(1, 3, 2, 10), 9.0f, 10.0f},
        {"ease middle", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f},
        {"ease starts flat", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.1f, 0.028f},
        {"constant", AnimationCurve::Constant(0, 1, 4), 0.3f, 4.0f},
        {"step holds until the next key", AnimationCurve({{0, 0, 0, inf}, {1, 1, inf, 0}}), 0.99f, 0.0f},
        {"step reaches the next key", AnimationCurve({{0, 0, 0, inf}, {1, 1, inf, 0}}), 1.0f, 1.0f},
        {"no keys", AnimationCurve(), 1.0f, 0.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << c.what;
}

TEST(AnimationCurve, KeysStaySortedWhateverTheOrderTheyCameIn) {
    AnimationCurve curve({{2, 20}, {0, 0}});
    // The new key belongs between the two others; a straight line between those would give 10 at
    // time 1, not 5.
    curve.AddKey({1, 5});
    ASSERT_EQ(curve.keys().size(), 3u);
    EXPECT_EQ(curve.keys()[1].value, 5.0f);
    EXPECT_EQ(curve.startTime(), 0.0f);
    EXPECT_EQ(curve.endTime(), 2.0f);
    EXPECT_NEAR(curve.Evaluate(1.0f), 5.0f, 1e-6f);
}

}  // namespace
}  // namespace Cubrix
