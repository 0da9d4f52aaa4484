/*
 * Each update advances one angle, which both turns the object and decides whether the light fades
 * out or in. The intensity found at start is kept as the ceiling, since the light's own value is
 * overwritten by the fade.
 */
#include "environment/Sun.h"

#include <algorithm>

#include "platform/core/Transform.h"
#include "platform/render/Light.h"
#include "platform/time/Time.h"

namespace Cubrix {

void Sun::Start() {
    m_light = GetComponent<Light>();
    if (m_light) intensity = m_light->intensity;
}

void Sun::Update() {
    xRotation += Time::deltaTime() * speed;
    if (xRotation > 360.0f) xRotation = 0.0f;
    transform().SetEulerAngles({xRotation, 0.0f, 0.0f});
    EnableLight();
}

void Sun::EnableLight() {
    if (!m_light) return;
    // Scaling by intensity makes a full fade last 7 / speed seconds at any brightness: 3.5 at
    // speed 2, always 7 degrees of turn.
    const float step = Time::deltaTime() * intensity * speed / FadeSeconds;
    const bool pointsUp = xRotation >= 181.0f && xRotation <= 359.0f;
    // Held within [0, full]: a light below 0 would darken the land below its ambient light.
    if (pointsUp) m_light->intensity = std::max(m_light->intensity - step, 0.0f);
    else m_light->intensity = std::min(m_light->intensity + step, intensity);
}

float Sun::GetBrightness() const {
    // Also keeps the division below from a zero intensity.
    if (!m_light || m_light->intensity <= 0.0f || intensity <= 0.0f) return 0.0f;
    return m_light->intensity / intensity;
}

}  // namespace Cubrix
