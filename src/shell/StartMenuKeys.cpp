// The settings' Keys panel: every action with its key; pressing one waits for the next key pressed
// and binds it (Escape cancels), and Defaults puts every key back.
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/StartMenu.h"

namespace Cubrix {

namespace {
Text* Caption(Button& button) {
    Transform* text = button.transform().Find("Text");
    return text ? text->gameObject().GetComponent<Text>() : nullptr;
}

// The key pressed this frame, if any.
std::optional<KeyCode> PressedKey() {
    for (int k = static_cast<int>(KeyCode::None) + 1; k < static_cast<int>(KeyCode::Count); ++k)
        if (Input::GetKeyDown(static_cast<KeyCode>(k))) return static_cast<KeyCode>(k);
    return std::nullopt;
}
}  // namespace

void StartMenu::EnableKeys(bool enable) {
    m_rebinding.reset();
    if (m_keysPanel) m_keysPanel->SetActive(enable);
    if (m_optionsPanel) m_optionsPanel->SetActive(!enable);
    if (enable) ShowKeys();
}

void StartMenu::ShowKeys() {
    for (size_t i = 0; i < m_keyButtons.size() && i < KeyBindings::All().size(); ++i) {
        Button* button = m_keyButtons[i].get();
        if (Text* caption = button ? Caption(*button) : nullptr) {
            const GameAction action = KeyBindings::All()[i].action;
            caption->text = m_rebinding == action ? "Press a key" : KeyName(KeyBindings::KeyOf(action));
        }
    }
    if (m_keysHint && !m_rebinding) m_keysHint->text = "Arrows, C and a gamepad's buttons work as well.";
}

void StartMenu::StartRebinding(GameAction action) {
    m_rebinding = action;
    if (m_keysHint) m_keysHint->text = "Press the new key, or Escape to keep the old one.";
    ShowKeys();
}

void StartMenu::RestoreDefaultKeys() {
    m_rebinding.reset();
    KeyBindings::RestoreDefaults();
    PlayerPrefs::Save();
    ShowKeys();
}

// Called every frame: the first key pressed after a key button was chosen.
void StartMenu::FollowRebinding() {
    if (!m_rebinding) return;
    const std::optional<KeyCode> key = PressedKey();
    if (!key) return;
    if (*key == KeyCode::Escape) {
        m_rebinding.reset();
    } else if (KeyBindings::Bind(*m_rebinding, *key)) {
        m_rebinding.reset();
        PlayerPrefs::Save();
    } else {
        if (m_keysHint) m_keysHint->text = KeyName(*key) + " is kept for itself; choose another key.";
        return;
    }
    ShowKeys();
}

}  // namespace Cubrix
