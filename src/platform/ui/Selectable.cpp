/*
 * Keeps the pressed, hovered and interactable flags of a widget and shows them as a tint on its
 * target graphic. Each handler changes its flag and then calls ApplyState, which works out the
 * tint afresh from all of them.
 */
#include "platform/ui/Selectable.h"

namespace Cubrix {

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = Ref<Graphic>(GetComponent<Graphic>());
    ApplyState();
}

void Selectable::SetInteractable(bool interactable) {
    if (m_interactable == interactable) return;
    m_interactable = interactable;
    // Otherwise the widget could still look pressed when it is enabled again. The hover flag
    // stays, because the pointer may still be over it.
    if (!interactable) m_pressed = false;
    ApplyState();
}

void Selectable::OnDisable() {
    m_pressed = m_hovered = false;
    ApplyState();
}

void Selectable::OnPointerDown(PointerEventData& /*event*/) {
    if (!IsInteractable()) return;
    m_pressed = true;
    ApplyState();
}

void Selectable::OnPointerUp(PointerEventData& /*event*/) {
    m_pressed = false;
    ApplyState();
}

void Selectable::OnPointerEnter(PointerEventData& /*event*/) {
    m_hovered = true;
    ApplyState();
}

void Selectable::OnPointerExit(PointerEventData& /*event*/) {
    m_hovered = false;
    ApplyState();
}

void Selectable::ApplyState() {
    Graphic* graphic = targetGraphic.get();
    if (!graphic) return;
    if (transition == Transition::None) {
        graphic->SetStateTint(glm::vec4(1.0f));
        return;
    }
    glm::vec4 tint = colors.normalColor;
    // The order sets the priority: disabled hides pressed, and pressed hides hovered.
    if (!m_interactable) tint = colors.disabledColor;
    else if (m_pressed) tint = colors.pressedColor;
    else if (m_hovered) tint = colors.highlightedColor;
    graphic->SetStateTint(tint * colors.colorMultiplier);
}

}  // namespace Cubrix
