/*
 * Checks the float helpers: noise, the fold to a period of 256, interpolation, angles and damped
 * motion. The noise tests sample a grid and hostile values, the fold is compared with the standard
 * library bit for bit, and the small helpers run through a table. Damping carries its velocity
 * from call to call through a reference, so those tests keep one variable per motion.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>
#include <limits>

#include "platform/core/Mathf.h"

using namespace Cubrix;

TEST(Mathf, PerlinNoiseIsSmoothAndInTheUnitRange) {
    float lowest = 1.0f, highest = 0.0f;
    for (float x = -50.0f; x < 50.0f; x += 0.37f)
        for (float y = -20.0f; y < 20.0f; y += 0.53f) {
            const float n = Mathf::PerlinNoise(x, y);
            lowest = std::min(lowest, n);
            highest = std::max(highest, n);
            // A step of 0.001 may change the value by at most 0.01, so a jump at a cell border
            // would be caught.
            EXPECT_NEAR(Mathf::PerlinNoise(x + 0.001f, y), n, 0.01f) << "smooth";
        }
    EXPECT_GE(lowest, 0.0f);
    EXPECT_LE(highest, 1.0f);
    EXPECT_LT(lowest, 0.3f) << "uses the range";
    EXPECT_GT(highest, 0.7f);
    // Gradient noise is zero at whole-number coordinates, which becomes 0.5 once mapped to the
    // unit range.
    EXPECT_FLOAT_EQ(Mathf::PerlinNoise(3.0f, 7.0f), 0.5f) << "lattice points";
}

TEST(Mathf, PerlinNoiseCopesWithHugeAndBrokenInput) {
    // 3e9 lies beyond the 32-bit int range, where converting a float straight to int is undefined.
    const float huge = 3e9f, inf = std::numeric_limits<float>::infinity(), nan = std::nanf("");
    for (float v : {huge, -huge, inf, -inf, nan}) {
        const float n = Mathf::PerlinNoise(v, 0.5f);
        // Both comparisons are false for NaN, so a NaN result fails as well.
        EXPECT_TRUE(n >= 0.0f && n <= 1.0f) << v;
    }
    // 1000.25 - 768 = 232.25, and both are exact as floats, so the two calls differ by exactly
    // three periods.
    EXPECT_FLOAT_EQ(Mathf::PerlinNoise(1000.25f, 3.5f), Mathf::PerlinNoise(1000.25f - 256.0f * 3, 3.5f))
        << "folding keeps the values";
}

// Terrain heights come from the fold: it must give the library's fmod to the bit, or worlds change.
TEST(Mathf, Fold256MatchesFmodBitForBit) {
    // Comparing bits tells -0.0 from 0.0, which == treats as equal; fmod of -256 by 256 gives
    // -0.0.
    auto bits = [](float v) { return std::bit_cast<uint32_t>(v); };
    std::vector<float> inputs = {0.0f, -0.0f, 256.0f, -256.0f, 255.99998f, -512.0f, 0x1p-149f, -0x1p-149f,
                                 0x1p31f - 128.0f, -(0x1p31f - 128.0f), 0x1p24f + 2.0f, 1e-30f};
    std::mt19937 random(7);
    // Every spacing from subnormal to 2^31, both signs, and the whole range the terrain uses.
    for (int i = 0; i < 400000; ++i) {
        // Positive floats sort in the same order as their bit patterns, so a pattern below that of
        // 2^31 is a finite value below 2^31. Drawing patterns instead of values spreads the
        // samples over all exponents, subnormals included.
        const uint32_t pattern = random() % bits(0x1p31f);
        inputs.push_back(std::bit_cast<float>(pattern));
        inputs.push_back(-std::bit_cast<float>(pattern));
        inputs.push_back(std::uniform_real_distribution<float>(-6000.0f, 6000.0f)(random));
    }
    // ASSERT stops at the first mismatch; over a million inputs could otherwise each print a
    // failure.
    for (float v : inputs) ASSERT_EQ(bits(Mathf::Fold256(v)), bits(std::fmod(v, 256.0f))) << v;
}

TEST(Mathf, Helpers) {
    struct Case {
        const char* name;
        float actual, expected;
    };
    float velocity = 0.0f;
    // The angle cases pin the short way round: from 350 to 10 is +20 and not -340, and halfway is
    // 360, not wrapped to 0. An empty range gives 0 where a plain division would divide by zero.
    const Case cases[] = {
        {"Clamp", Mathf::Clamp(5.0f, 0.0f, 2.0f), 2.0f},
        {"Clamp01", Mathf::Clamp01(-1.0f), 0.0f},
        {"Lerp", Mathf::Lerp(2.0f, 4.0f, 0.25f), 2.5f},
        {"Lerp clamps t", Mathf::Lerp(2.0f, 4.0f, 3.0f), 4.0f},
        {"InverseLerp", Mathf::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f},
        {"InverseLerp of an empty range", Mathf::InverseLerp(2.0f, 2.0f, 3.0f), 0.0f},
        {"MoveTowards", Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f},
        {"MoveTowards never passes", Mathf::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f},
        {"MoveTowards down", Mathf::MoveTowards(0.0f, -10.0f, 3.0f), -3.0f},
        {"Repeat", Mathf::Repeat(370.0f, 360.0f), 10.0f},
        {"Repeat negative", Mathf::Repeat(-10.0f, 360.0f), 350.0f},
        {"DeltaAngle", Mathf::DeltaAngle(350.0f, 10.0f), 20.0f},
        {"DeltaAngle back", Mathf::DeltaAngle(10.0f, 350.0f), -20.0f},
        {"LerpAngle short way", Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f},
        {"SmoothDamp moves toward", Mathf::SmoothDamp(0.0f, 10.0f, velocity, 0.3f, 0.02f) > 0.0f ? 1.0f : 0.0f, 1.0f},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(c.actual, c.expected) << c.name;
    EXPECT_EQ(Mathf::Clamp(7, 0, 5), 5);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 1e-8f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
}

TEST(Mathf, SmoothDampArrivesWithoutOvershoot) {
    float value = 0.0f, velocity = 0.0f;
    // 200 steps of 0.02 s are 4 s, more than 13 times the smoothing time of 0.3 s, so the value
    // has settled by then.
    for (int i = 0; i < 200; ++i) {
        value = Mathf::SmoothDamp(value, 10.0f, velocity, 0.3f, 0.02f);
        ASSERT_LE(value, 10.0f);
    }
    EXPECT_NEAR(value, 10.0f, 1e-3f);
    float capped = 0.0f, capVelocity = 0.0f;
    capped = Mathf::SmoothDamp(capped, 100.0f, capVelocity, 1.0f, 0.1f, 5.0f);
    EXPECT_LE(capped, 0.5f + 1e-4f) << "max speed 5 over 0.1 s";
}
