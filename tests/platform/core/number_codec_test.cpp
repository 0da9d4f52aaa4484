/*
 * Checks NumberCodec against the standard library's std::to_chars and std::from_chars. A table
 * pins exact texts in both directions, while random and boundary values compare the writer and
 * feed its output back to the reader. A list of good and bad texts then settles what the reader
 * takes. The random generators have fixed seeds, so a failing value comes up again on the next
 * run.
 */
#include "platform/core/NumberCodec.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace Cubrix {
namespace {

// The texts the world files, the banner version and the block table hold today, as the standard
// library wrote them.
struct Stored {
    float value;
    const char* text;
};
constexpr Stored StoredForms[] = {
    {0.0f, "0"},         {-0.0f, "-0"},       {1.0f, "1"},           {-1.0f, "-1"},
    {0.5f, "0.5"},       {0.1f, "0.1"},       {-0.1f, "-0.1"},       {1.1f, "1.1"},
    {12.5f, "12.5"},     {64.0f, "64"},       {100.0f, "100"},       {1000.0f, "1000"},
    {10000.0f, "10000"}, {100000.0f, "1e+05"}, {123456.0f, "123456"}, {1e10f, "1e+10"},
    {0.001f, "0.001"},   {0.0001f, "1e-04"},  {0.00001f, "1e-05"},   {3.14159274f, "3.1415927"},
    {-37.25f, "-37.25"}, {1.05f, "1.05"},      {16777216.0f, "16777216"}, {1.0e-45f, "1e-45"},
    {std::numeric_limits<float>::max(), "3.4028235e+38"},
};

TEST(NumberCodec, WritesTheStoredForms) {
    for (const Stored& stored : StoredForms) EXPECT_EQ(NumberCodec::Format(stored.value), stored.text);
}

TEST(NumberCodec, ReadsTheStoredFormsBack) {
    for (const Stored& stored : StoredForms) {
        // No stored value is 42, so a Parse that returned true without writing its result would
        // fail the check below.
        float value = 42.0f;
        ASSERT_TRUE(NumberCodec::Parse(stored.text, value)) << stored.text;
        // Comparing bits tells -0 from 0, which compare equal as floats.
        EXPECT_EQ(std::bit_cast<uint32_t>(value), std::bit_cast<uint32_t>(stored.value)) << stored.text;
    }
}

template <typename T>
std::string StandardText(T value) {
    // The shortest form of a double needs at most 24 characters, as in -2.2250738585072014e-308,
    // so the conversion cannot run out of room. to_chars writes no terminator, so the returned end
    // pointer sets the string's length.
    char text[64];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

// Random bit patterns cover every exponent, the powers of two (whose gap below is half the one
// above) every exponent's edge; each must come out as the standard library writes it.
TEST(NumberCodec, WritesFloatsAsTheStandardLibraryDoes) {
    std::mt19937 random(7);
    for (int i = 0; i < 50000; ++i) {
        const float value = std::bit_cast<float>(static_cast<uint32_t>(random()));
        // Patterns with all exponent bits set are infinities or NaNs, about one in 256, and are
        // left out.
        if (!std::isfinite(value)) continue;
        ASSERT_EQ(NumberCodec::Format(value), StandardText(value)) << std::bit_cast<uint32_t>(value);
    }
    // 2^-149 is the smallest subnormal float and 2^127 the largest power of two a float holds. The
    // neighbour below 2^-149 is 0, so zero is compared here too.
    for (int exponent = -149; exponent <= 127; ++exponent) {
        const float power = std::ldexp(1.0f, exponent);
        for (const float value : {power, std::nextafter(power, 0.0f), std::nextafter(power, INFINITY)}) {
            if (!std::isfinite(value)) continue;
            ASSERT_EQ(NumberCodec::Format(value), StandardText(value)) << exponent;
        }
    }
    // Covers -2000.0 to 2000.0 in tenths. For example, 11 gives the float nearest to 1.1, which
    // must come out as 1.1 and not with the digits of its rounding error.
    for (int tenths = -20000; tenths <= 20000; ++tenths) {
        const float value = static_cast<float>(tenths) / 10.0f;
        ASSERT_EQ(NumberCodec::Format(value), StandardText(value)) << tenths;
    }
}

TEST(NumberCodec, WritesDoublesAsTheStandardLibraryDoes) {
    std::mt19937_64 random(11);
    for (int i = 0; i < 20000; ++i) {
        const double value = std::bit_cast<double>(static_cast<uint64_t>(random()));
        if (!std::isfinite(value)) continue;
        ASSERT_EQ(NumberCodec::Format(value), StandardText(value)) << std::bit_cast<uint64_t>(value);
    }
    // 5e-324 and 1.7976931348623157e308 are the ends of the positive double range, and 1e23 has no
    // exact double.
    for (const double value : {0.1, 1.0 / 3.0, 2.5, 1e22, 1e23, 5e-324, 1.7976931348623157e308})
        EXPECT_EQ(NumberCodec::Format(value), StandardText(value));
}

TEST(NumberCodec, ReadsWhatItWrites) {
    std::mt19937 random(3);
    for (int i = 0; i < 20000; ++i) {
        const float value = std::bit_cast<float>(static_cast<uint32_t>(random()));
        if (!std::isfinite(value)) continue;
        float back = 0.0f;
        ASSERT_TRUE(NumberCodec::Parse(NumberCodec::Format(value), back));
        ASSERT_EQ(std::bit_cast<uint32_t>(back), std::bit_cast<uint32_t>(value));
    }
}

// The reader takes what std::from_chars takes, whole, and refuses the rest.
TEST(NumberCodec, ReadsOnlyWhatTheStandardReaderTakes) {
    struct Case {
        const char* text;
        bool taken;
    };
    // Range matters as well as syntax: 1e-40 is taken because it is a subnormal float, while 1e50
    // is too large and 1e-50 too small for a float.
    const Case cases[] = {
        {"1.5", true},   {"-1.5", true},   {".5", true},     {"5.", true},     {"1e3", true},
        {"1E-3", true},  {"-0", true},     {"inf", true},    {"-inf", true},   {"nan", true},
        {"1e-40", true}, {"", false},      {"-", false},     {"+1", false},    {" 1", false},
        {"1 ", false},   {"0x10", false},  {"-0x1p3", false}, {"1e", false},   {"1.5f", false},
        {"1,5", false},  {"--1", false},   {"1e50", false},  {"1e-50", false}, {"abc", false},
    };
    for (const Case& c : cases) {
        float value = 0.0f;
        const std::string_view text(c.text);
        const auto standard = std::from_chars(text.data(), text.data() + text.size(), value);
        // Success alone is not enough, since from_chars stops at the first character it cannot
        // use: 1.5f reads as 1.5 and leaves the f, and 0x10 reads as 0 and leaves x10.
        const bool standardTakes = standard.ec == std::errc() && standard.ptr == text.data() + text.size();
        EXPECT_EQ(standardTakes, c.taken) << "the table is wrong about '" << c.text << "'";
        float ours = 0.0f;
        EXPECT_EQ(NumberCodec::Parse(text, ours), c.taken) << "'" << c.text << "'";
    }
    // The text refused above for a float fits a double, so the range check must follow the type of
    // the result.
    double big = 0.0;
    EXPECT_TRUE(NumberCodec::Parse("1e50", big));
    EXPECT_EQ(big, 1e50);
}

}  // namespace
}  // namespace Cubrix
