/*
 * Maps keys to display names and back. KeyName computes letters and digits and looks the rest up
 * by their distance from the first key of a range, so the tables must follow the order of KeyCode;
 * KeyFromName searches by calling KeyName, so the two agree.
 */
#include "platform/input/KeyCode.h"

#include <array>
#include <string>

namespace Cubrix {

namespace {
// One entry for each key from Space to F8, in enum order. A key inserted in that range needs its
// name at the same place here.
constexpr std::array<const char*, 24> kNamed = {
    "Space", "Left Shift", "Right Shift", "Left Ctrl", "Right Ctrl", "Left Alt", "Right Alt", "Escape",
    "Tab", "Return", "Backspace", "Delete", "Up", "Down", "Left", "Right",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8"};
constexpr std::array<const char*, 4> kFunctionRest = {"F9", "F10", "F11", "F12"};
constexpr std::array<const char*, 16> kPad = {
    "Pad South", "Pad East", "Pad West", "Pad North", "Pad Back", "Pad Start", "Pad Left Stick", "Pad Right Stick",
    "Pad Left Shoulder", "Pad Right Shoulder", "Pad Up", "Pad Down", "Pad Left", "Pad Right", "Pad Left Trigger",
    "Pad Right Trigger"};
}  // namespace

std::string KeyName(KeyCode key) {
    const int k = static_cast<int>(key);
    // C lies 2 past A, so it gives 'A' + 2.
    if (key >= KeyCode::A && key <= KeyCode::Z) return std::string(1, static_cast<char>('A' + (k - static_cast<int>(KeyCode::A))));
    if (key >= KeyCode::Alpha0 && key <= KeyCode::Alpha9)
        return std::string(1, static_cast<char>('0' + (k - static_cast<int>(KeyCode::Alpha0))));
    if (key >= KeyCode::Space && key <= KeyCode::F8) return kNamed[static_cast<size_t>(k - static_cast<int>(KeyCode::Space))];
    if (key >= KeyCode::F9 && key <= KeyCode::F12) return kFunctionRest[static_cast<size_t>(k - static_cast<int>(KeyCode::F9))];
    if (key >= KeyCode::PadSouth && key <= KeyCode::PadRightTrigger)
        return kPad[static_cast<size_t>(k - static_cast<int>(KeyCode::PadSouth))];
    return {};
}

std::optional<KeyCode> KeyFromName(std::string_view name) {
    // The match is exact, including case and spaces. The scan starts after None, which has no name
    // to find.
    for (int k = static_cast<int>(KeyCode::None) + 1; k < static_cast<int>(KeyCode::Count); ++k)
        if (KeyName(static_cast<KeyCode>(k)) == name) return static_cast<KeyCode>(k);
    return std::nullopt;
}

}  // namespace Cubrix
