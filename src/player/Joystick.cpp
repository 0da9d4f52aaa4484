#include "player/Joystick.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"

namespace Cubrix {

void Joystick::Start() { StartCoroutine(Initialise()); }

// Waits a moment so that the layout has placed the knob before its rest position is read.
Routine Joystick::Initialise() {
    co_await WaitForSeconds(0.1f);
    virtualAxes = glm::vec2(0.0f);
    if (m_joystickButton) startPosition = glm::vec2(m_joystickButton->localPosition());
}

void Joystick::OnPointerDown(PointerEventData& eventData) { OnDrag(eventData); }

void Joystick::OnDrag(PointerEventData& eventData) {
    // A zone of no size has no travel: the axes would divide by zero.
    const float zone = static_cast<float>(std::max(joystickZone, 0));
    if (JoystickZoneType == JoystickType::circle) {
        endPosition = eventData.position - eventData.pressPosition - startPosition;
        const float length = glm::length(endPosition);
        if (length > zone) endPosition = length > 0.0f ? endPosition * (zone / length) : glm::vec2(0.0f);
        if (m_joystickButton) m_joystickButton->SetLocalPosition(glm::vec3(startPosition + endPosition, 0.0f));
        virtualAxes = zone > 0.0f ? endPosition / zone : glm::vec2(0.0f);
        return;
    }
    glm::vec2 offset = eventData.position - startPosition;
    offset.x = std::clamp(std::trunc(offset.x), -zone, zone);
    offset.y = std::clamp(std::trunc(offset.y), -zone, zone);
    if (m_joystickButton) m_joystickButton->SetPosition(glm::vec3(startPosition + offset, 0.0f));
    const glm::vec2 at = glm::vec2(transform().position());
    virtualAxes = zone > 0.0f ? (at - startPosition) / zone : glm::vec2(0.0f);
}

void Joystick::OnPointerUp(PointerEventData& /*eventData*/) {
    virtualAxes = glm::vec2(0.0f);
    if (m_joystickButton) m_joystickButton->SetLocalPosition(glm::vec3(startPosition, 0.0f));
}

}  // namespace Cubrix
