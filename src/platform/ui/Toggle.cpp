/*
 * Holds a flag that a click flips and enables the check graphic to match; listeners hear changes
 * made through SetIsOn, not the sync in Awake.
 */
#include "platform/ui/Toggle.h"

namespace Cubrix {

void Toggle::Awake() {
    Selectable::Awake();
    SetIsOnWithoutNotify(m_isOn);
}

void Toggle::SetIsOn(bool on) {
    if (on == m_isOn) return;
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    m_isOn = on;
    if (graphic) graphic->SetEnabled(on);
}

void Toggle::OnPointerClick(PointerEventData& /*event*/) {
    if (IsInteractable()) SetIsOn(!m_isOn);
}

}  // namespace Cubrix
