#pragma once
// Which key does what, stored with the settings and changed in the settings' Keys panel. Each action
// has one key the player chooses (stored by its name, "Bind_<action>" = "W"), and fixed extras that
// always work too: the arrow keys for walking, C for going down, and the gamepad's buttons.
// Escape (the back key) and F11 (fullscreen) cannot be taken.

#include <array>
#include <string>
#include <vector>

#include "platform/input/KeyCode.h"

namespace Cubrix {

enum class GameAction { Forward, Back, Left, Right, Jump, Descend, Fly, Use, CaptureMouse, Count };

struct ActionBinding {
    GameAction action;
    const char* key;    // the stored preference
    const char* label;  // what the Keys panel calls it
    KeyCode fallback;
    std::vector<KeyCode> extras;
};

namespace KeyBindings {

const std::array<ActionBinding, static_cast<size_t>(GameAction::Count)>& All();
const ActionBinding& Of(GameAction action);

// The chosen key: the stored one when it names a key that may be bound, else the default.
KeyCode KeyOf(GameAction action);
// Binds `key`; an action that had it takes this action's old key, so no key does two things.
// False for a key that may not be bound.
bool Bind(GameAction action, KeyCode key);
bool MayBind(KeyCode key);
void RestoreDefaults();

// The action's chosen key or any of its extras, as Input reports keys.
bool Held(GameAction action);
bool Down(GameAction action);
bool Up(GameAction action);

}  // namespace KeyBindings

}  // namespace Cubrix
