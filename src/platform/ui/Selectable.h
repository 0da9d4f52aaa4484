#pragma once
// Base of the widgets a player presses: interactable flag and the colour of each state.

#include <glm/glm.hpp>

#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvents.h"

namespace Cubrix {

struct ColorBlock {
    glm::vec4 normalColor{1.0f};
    glm::vec4 highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class Transition { None, ColorTint };

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    Ref<Graphic> targetGraphic;  // none: the graphic on this object

    bool interactable() const { return m_interactable; }
    void SetInteractable(bool interactable);
    // Interactable, active and enabled: whether presses do anything.
    bool IsInteractable() const { return m_interactable && isActiveAndEnabled(); }
    bool isPressed() const { return m_pressed; }

    void Awake() override;
    void OnEnable() override { ApplyState(); }
    void OnDisable() override;

    void OnPointerDown(PointerEventData& event) override;
    void OnPointerUp(PointerEventData& event) override;
    void OnPointerEnter(PointerEventData& event) override;
    void OnPointerExit(PointerEventData& event) override;

protected:
    void ApplyState();

private:
    bool m_interactable = true;
    bool m_pressed = false;
    bool m_hovered = false;
};

}  // namespace Cubrix
