/*
 * Lets onHold send false only after a true: m_held changes before listeners run, so a lift that
 * follows a disable sends nothing more.
 */
#include "shell/HoldButton.h"

namespace Cubrix {

void HoldButton::OnPointerDown(PointerEventData& event) {
    Selectable::OnPointerDown(event);
    if (!IsInteractable() || m_held) return;
    m_held = true;
    onHold.Invoke(true);
}

void HoldButton::OnPointerUp(PointerEventData& event) {
    Selectable::OnPointerUp(event);
    if (!m_held) return;
    m_held = false;
    onHold.Invoke(false);
}

void HoldButton::OnDisable() {
    Selectable::OnDisable();
    if (!m_held) return;
    m_held = false;
    onHold.Invoke(false);
}

}  // namespace Cubrix
