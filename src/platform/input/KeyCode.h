#pragma once
// Keys the game reads. Letters and digits are contiguous so they can be computed from a character.
// A gamepad's buttons are keys too (named by place: South is A on an Xbox pad, cross on a
// PlayStation one), and so are its triggers once pressed past half way.

#include <optional>
#include <string>
#include <string_view>

namespace Cubrix {

enum class KeyCode {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Space, LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    Escape, Tab, Return, Backspace, Delete,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    PadSouth, PadEast, PadWest, PadNorth, PadBack, PadStart, PadLeftStick, PadRightStick,
    PadLeftShoulder, PadRightShoulder, PadUp, PadDown, PadLeft, PadRight, PadLeftTrigger, PadRightTrigger,
    Count
};

// The name a player reads and the settings store ("W", "Left Shift", "Pad South"); empty for None.
std::string KeyName(KeyCode key);
std::optional<KeyCode> KeyFromName(std::string_view name);

}  // namespace Cubrix
