#pragma once
// An on-screen stick: drags on its area move the knob and give a pair of axes. Kept on the player
// for the HUD; the movement itself reads the arrow buttons.

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/ui/PointerEvents.h"

namespace Cubrix {

class Transform;

class Joystick : public Component, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
public:
    enum class JoystickType { square = 0, circle = 1 };

    glm::vec2 virtualAxes{0.0f};
    Ref<Transform> m_joystickButton;
    int joystickZone = 0;
    glm::vec2 startPosition{0.0f};
    glm::vec2 endPosition{0.0f};
    JoystickType JoystickZoneType = JoystickType::square;

    void Start() override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

private:
    Routine Initialise();
};

}  // namespace Cubrix
