/*
 * Advances the angle each frame, applies it to the transform, then moves the light's current
 * intensity one step toward zero or toward the full value saved in Start. GetBrightness divides
 * the two.
 */
#include "environment/Sun.h"

#include <algorithm>

#include "platform/core/Transform.h"
#include "platform/render/Light.h"
#include "platform/time/Time.h"

namespace Cubrix {

void Sun::Start() {
    m_Light = GetComponent<Light>();
    if (m_Light) intensity = m_Light->intensity;
}

void Sun::Update() {
    xRotation += Time::deltaTime() * speed;
    if (xRotation > 360.0f) xRotation = 0.0f;
    transform().SetEulerAngles({xRotation, 0.0f, 0.0f});
    EnableLight();
}

void Sun::EnableLight() {
    if (!m_Light) return;
    // The step scales with full intensity, so a whole fade takes FadeSeconds / speed: 3.5 seconds
    // at speed 2.
    const float step = Time::deltaTime() * intensity * speed / FadeSeconds;
    const bool pointsUp = xRotation >= 181.0f && xRotation <= 359.0f;
    // Held within [0, full]: a light below 0 would darken the land below its ambient light.
    if (pointsUp) m_Light->intensity = std::max(m_Light->intensity - step, 0.0f);
    else m_Light->intensity = std::min(m_Light->intensity + step, intensity);
}

float Sun::GetBrightness() const {
    if (!m_Light || m_Light->intensity <= 0.0f || intensity <= 0.0f) return 0.0f;
    return m_Light->intensity / intensity;
}

}  // namespace Cubrix
