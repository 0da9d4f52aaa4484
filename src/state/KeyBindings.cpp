/*
 * Tells whether an action's key is held, pressed or released, and lets the player change that key.
 * A fixed table gives each action its preference key, default and extras, while the player's
 * choice lives only in the preferences. Nothing is cached here, so a query reads the stored key
 * name again and a new binding counts from the next query.
 */
#include "state/KeyBindings.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/prefs/PlayerPrefs.h"

namespace Cubrix::KeyBindings {

namespace {
template <typename Test>
bool AnyKey(GameAction action, Test test) {
    const ActionBinding& binding = Of(action);
    return test(KeyOf(action)) || std::any_of(binding.extras.begin(), binding.extras.end(), test);
}
}  // namespace

const std::array<ActionBinding, static_cast<size_t>(GameAction::Count)>& All() {
    // Of() indexes this table by the enum's value, so the rows must stay in the order of
    // GameAction.
    static const std::array<ActionBinding, static_cast<size_t>(GameAction::Count)> bindings = {{
        {GameAction::Forward, "Bind_Forward", "Forward", KeyCode::W, {KeyCode::UpArrow}},
        {GameAction::Back, "Bind_Back", "Back", KeyCode::S, {KeyCode::DownArrow}},
        {GameAction::Left, "Bind_Left", "Left", KeyCode::A, {KeyCode::LeftArrow}},
        {GameAction::Right, "Bind_Right", "Right", KeyCode::D, {KeyCode::RightArrow}},
        {GameAction::Jump, "Bind_Jump", "Jump, rise", KeyCode::Space, {KeyCode::PadSouth}},
        {GameAction::Descend, "Bind_Descend", "Go down", KeyCode::LeftShift, {KeyCode::C, KeyCode::PadEast}},
        {GameAction::Fly, "Bind_Fly", "Fly", KeyCode::F, {KeyCode::PadNorth}},
        {GameAction::Use, "Bind_Use", "Use", KeyCode::E, {KeyCode::PadWest}},
        {GameAction::CaptureMouse, "Bind_CaptureMouse", "Capture mouse", KeyCode::Tab, {}},
    }};
    return bindings;
}

const ActionBinding& Of(GameAction action) { return All()[static_cast<size_t>(action)]; }

bool MayBind(KeyCode key) {
    // Rests on the order of KeyCode: None and lower are refused, and so is everything from
    // PadSouth up.
    return key > KeyCode::None && key < KeyCode::PadSouth && key != KeyCode::Escape && key != KeyCode::F11;
}

KeyCode KeyOf(GameAction action) {
    const ActionBinding& binding = Of(action);
    // The stored name is checked with MayBind again, so an edited preference can't take Escape
    // either.
    const std::optional<KeyCode> stored = KeyFromName(PlayerPrefs::GetString(binding.key));
    return stored && MayBind(*stored) ? *stored : binding.fallback;
}

bool Bind(GameAction action, KeyCode key) {
    if (!MayBind(key)) return false;
    // Taken before any write, because the swap below hands it on. With the defaults, binding Jump
    // to F first stores Space for Fly, then F for Jump.
    const KeyCode old = KeyOf(action);
    for (const ActionBinding& other : All())
        if (other.action != action && KeyOf(other.action) == key) PlayerPrefs::SetString(other.key, KeyName(old));
    PlayerPrefs::SetString(Of(action).key, KeyName(key));
    return true;
}

void RestoreDefaults() {
    for (const ActionBinding& binding : All()) PlayerPrefs::DeleteKey(binding.key);
}

bool Held(GameAction action) { return AnyKey(action, [](KeyCode key) { return Input::GetKey(key); }); }
bool Down(GameAction action) { return AnyKey(action, [](KeyCode key) { return Input::GetKeyDown(key); }); }
bool Up(GameAction action) { return AnyKey(action, [](KeyCode key) { return Input::GetKeyUp(key); }); }

}  // namespace Cubrix::KeyBindings
