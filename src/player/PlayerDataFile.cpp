/*
 * Turns a pose, and optionally a flying flag with a held block, into UTF-8 text and back by way of
 * UTF-16 units. Every pose number takes two units, a sign and a whole magnitude, so fractions
 * finer than the scale are lost. The hand's two units come after the pose, so either part can be
 * decoded from the same text without the other.
 */
#include "player/PlayerDataFile.h"

#include <cmath>

#include "platform/text/Utf8.h"

namespace Cubrix {

namespace {

void AppendNumber(std::u16string& units, float value, float scale) {
    // Zero gets the sign unit 0 and so reads back as -0.0, which still compares equal to 0.
    units.push_back(value > 0.0f ? u'\1' : u'\0');
    const float magnitude = std::fabs(value * scale);
    if (!std::isfinite(magnitude)) {
        units.push_back(u'\0');
        return;
    }
    // A position of 12.34 at scale 10 is stored as 123 and reads back as 12.3; the limit of 55295
    // caps positions at 5529.5.
    const float clamped = std::fmin(std::trunc(magnitude), static_cast<float>(PlayerDataFile::LargestMagnitude));
    units.push_back(static_cast<char16_t>(clamped));
}

float ReadNumber(std::u16string_view units, size_t at, float scale) {
    const float magnitude = static_cast<float>(units[at + 1]) / scale;
    return units[at] != 0 ? magnitude : -magnitude;
}

}  // namespace

std::string PlayerDataFile::Encode(const Pose& pose) {
    std::u16string units;
    for (int axis = 0; axis < 3; ++axis) AppendNumber(units, pose.position[axis], 10.0f);
    for (int axis = 0; axis < 3; ++axis) AppendNumber(units, pose.rotation[axis], 1.0f);
    return Utf8::FromUtf16(units);
}

std::string PlayerDataFile::Encode(const Pose& pose, const Hand& hand) {
    std::u16string units;
    units.push_back(hand.flying ? u'\1' : u'\0');
    units.push_back(hand.heldBlock <= LargestMagnitude ? static_cast<char16_t>(hand.heldBlock) : u'\0');
    return Encode(pose) + Utf8::FromUtf16(units);
}

std::optional<PlayerDataFile::Pose> PlayerDataFile::Decode(std::string_view text) {
    const std::u16string units = Utf8::ToUtf16(text);
    if (units.size() < static_cast<size_t>(UnitCount)) return std::nullopt;
    Pose pose;
    for (int axis = 0; axis < 3; ++axis) {
        pose.position[axis] = ReadNumber(units, static_cast<size_t>(axis) * 2, 10.0f);
        // Rotation pairs start at unit 6, after the three position pairs.
        pose.rotation[axis] = ReadNumber(units, 6 + static_cast<size_t>(axis) * 2, 1.0f);
    }
    return pose;
}

std::optional<PlayerDataFile::Hand> PlayerDataFile::DecodeHand(std::string_view text) {
    const std::u16string units = Utf8::ToUtf16(text);
    if (units.size() < static_cast<size_t>(UnitCountWithHand)) return std::nullopt;
    return Hand{units[UnitCount] != 0, static_cast<uint16_t>(units[UnitCount + 1])};
}

}  // namespace Cubrix
