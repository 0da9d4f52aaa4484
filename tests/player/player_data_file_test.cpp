/*
 * Checks the text form in which a player's pose, and the hand that may follow it, are stored.
 * Encode turns each of the six pose numbers into a sign unit and a magnitude unit, and Decode and
 * DecodeHand read them back. The tests compare either the UTF-16 units or the reread values,
 * because the UTF-8 bytes of a unit vary in number with its size.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/text/Utf8.h"
#include "player/PlayerDataFile.h"

namespace Cubrix {
namespace {

std::u16string Units(const PlayerDataFile::Pose& pose) { return Utf8::ToUtf16(PlayerDataFile::Encode(pose)); }

TEST(PlayerDataFile, WritesSignAndMagnitudeUnits) {
    // Positions count tenths and angles whole degrees, both cut toward zero: -12.34 becomes 0, 123
    // and 270.5 becomes 1, 270. The sign unit is 1 for a value above zero, so 0.0 is written as 0,
    // 0.
    const std::u16string units = Units({{-12.34f, 40.0f, 5.06f}, {0.0f, 270.5f, -3.0f}});
    const std::u16string expected{0, 123, 1, 400, 1, 50, 0, 0, 1, 270, 0, 3};
    EXPECT_EQ(units, expected);
}

TEST(PlayerDataFile, ReloadsTruncatedToTenthsAndWholeDegrees) {
    // The lost digits are cut, not rounded: 5.06 comes back as 5.0 and 10.9 degrees as 10.
    const auto pose = PlayerDataFile::Decode(PlayerDataFile::Encode({{-12.34f, 40.0f, 5.06f}, {10.9f, 359.0f, 0.0f}}));
    ASSERT_TRUE(pose);
    EXPECT_NEAR(pose->position.x, -12.3f, 1e-5f);
    EXPECT_NEAR(pose->position.y, 40.0f, 1e-5f);
    EXPECT_NEAR(pose->position.z, 5.0f, 1e-5f);
    EXPECT_EQ(pose->rotation, glm::vec3(10.0f, 359.0f, 0.0f));
}

// Every magnitude must survive the UTF-8 text file: none may land on a surrogate unit or wrap.
TEST(PlayerDataFile, NonFiniteAndHugeValuesStayWritable) {
    struct Case {
        float value;
        float expected;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // 5529.5 is 55295 tenths, or 0xD7FF, the last unit below the surrogate range, so larger
    // magnitudes are held there. Infinities and NaN have no usable magnitude and become zero.
    const Case cases[] = {
        {inf, 0.0f},
        {-inf, 0.0f},
        {std::numeric_limits<float>::quiet_NaN(), 0.0f},
        {5529.6f, 5529.5f},  // 55296 tenths would be the first surrogate unit
        {6000.0f, 5529.5f},
        {-1.0e9f, -5529.5f},
        {5529.5f, 5529.5f},
    };
    for (const Case& c : cases) {
        const std::string text = PlayerDataFile::Encode({{c.value, 0.0f, 0.0f}, {}});
        for (char16_t unit : Utf8::ToUtf16(text)) EXPECT_FALSE(unit >= 0xD800 && unit <= 0xDFFF) << c.value;
        const auto pose = PlayerDataFile::Decode(text);
        ASSERT_TRUE(pose) << c.value;
        EXPECT_NEAR(std::fabs(pose->position.x), std::fabs(c.expected), 1e-3f) << c.value;
    }
}

TEST(PlayerDataFile, ShortTextIsNoPose) {
    const std::string full = PlayerDataFile::Encode({{1.0f, 2.0f, 3.0f}, {}});
    EXPECT_FALSE(PlayerDataFile::Decode(""));
    // Each unit here is below 0x80 and takes one byte, so dropping the last byte leaves eleven of
    // the twelve units. Text after the twelfth does not disturb the pose.
    EXPECT_FALSE(PlayerDataFile::Decode(full.substr(0, full.size() - 1)));
    EXPECT_TRUE(PlayerDataFile::Decode(full + "extra"));
}

// The hand's two units follow the pose, so the pose reads as before; files written before them
// have no hand, and a block the text cannot carry is written as none.
TEST(PlayerDataFile, HandFollowsThePoseAndOlderFilesHaveNone) {
    struct Case {
        const char* name;
        PlayerDataFile::Hand hand;
        PlayerDataFile::Hand expected;
    };
    // 0xE000 lies above LargestMagnitude, so the block is written as 0 while the flying flag
    // beside it is kept.
    const Case cases[] = {
        {"flying with a block", {true, 128}, {true, 128}},
        {"on the ground, empty hand", {false, 0}, {false, 0}},
        {"largest block", {false, PlayerDataFile::LargestMagnitude}, {false, PlayerDataFile::LargestMagnitude}},
        {"block past the text", {true, 0xE000}, {true, 0}},
    };
    const PlayerDataFile::Pose pose{{-12.34f, 40.0f, 5.06f}, {0.0f, 90.0f, 0.0f}};
    for (const Case& c : cases) {
        const std::string text = PlayerDataFile::Encode(pose, c.hand);
        EXPECT_EQ(text.substr(0, PlayerDataFile::Encode(pose).size()), PlayerDataFile::Encode(pose)) << c.name;
        for (char16_t unit : Utf8::ToUtf16(text)) EXPECT_FALSE(unit >= 0xD800 && unit <= 0xDFFF) << c.name;
        const auto hand = PlayerDataFile::DecodeHand(text);
        ASSERT_TRUE(hand) << c.name;
        EXPECT_EQ(hand->flying, c.expected.flying) << c.name;
        EXPECT_EQ(hand->heldBlock, c.expected.heldBlock) << c.name;
        const auto reread = PlayerDataFile::Decode(text);
        ASSERT_TRUE(reread) << c.name;
        EXPECT_EQ(reread->rotation, glm::vec3(0.0f, 90.0f, 0.0f)) << c.name;
    }
    // A hand needs both of its units: neither the bare pose nor the pose with a single extra unit
    // yields one.
    EXPECT_FALSE(PlayerDataFile::DecodeHand(PlayerDataFile::Encode(pose)));
    EXPECT_FALSE(PlayerDataFile::DecodeHand(PlayerDataFile::Encode(pose) + Utf8::FromUtf16(u"\1")));
}

}  // namespace
}  // namespace Cubrix
