/*
 * Advances a time of day between 0 and 1 and derives the sun's angle, its intensity and the
 * ambient colour from it. Start chooses the time and remembers the full sun intensity, which
 * UpdateSun then scales every time it runs. The time is stored on pause and on quit.
 */
#include "environment/DayNightCycle.h"

#include <cmath>
#include <string>

#include <glm/common.hpp>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "platform/time/Time.h"
#include "state/Global.h"
#include "state/PreferenceKeys.h"

namespace Cubrix {

void DayNightCycle::Awake() { m_instance = this; }

void DayNightCycle::OnDestroy() {
    // Another instance may have taken the slot since, and it must not be cleared.
    if (m_instance == this) m_instance.reset();
}

void DayNightCycle::Start() {
    currentTimeOfDay = Global::bDayNight ? StoredTimeOfDay() : NoonTimeOfDay;
    // Has to be read before the first UpdateSun, which overwrites the light's intensity.
    if (sunLight) sunInitialIntensity = sunLight->intensity;
    localRot.y = Random::Range(0.0f, 360.0f);
    if (trSun) trSun->SetLocalEulerAngles(localRot);
    UpdateSun();
}

// A stored time from a damaged or foreign store would stop the clock or run it backwards.
float DayNightCycle::StoredTimeOfDay() const {
    const float stored = PlayerPrefs::GetFloat(PreferenceKeys::Time, NoonTimeOfDay);
    if (std::isfinite(stored) && stored >= 0.0f && stored < 1.0f) return stored;
    Log::Warning("Stored time of day " + std::to_string(stored) + " is outside the day; the day starts in the morning");
    return morningTimeOfDay;
}

void DayNightCycle::Update() {
    if (!Global::bDayNight) return;
    UpdateSun();
    currentTimeOfDay += Time::deltaTime() / secondsInFullDay * timeMultiplier;
    // Keeps the time below 1, the range StoredTimeOfDay accepts on the next start.
    if (currentTimeOfDay >= 1.0f) currentTimeOfDay = 0.0f;
}

void DayNightCycle::UpdateSun() {
    const float t = currentTimeOfDay;
    // Only the pitch follows the time: 0 gives 90 degrees, 0.5 gives 270. The random yaw from
    // Start stays.
    localRot.x = t * 360.0f + 90.0f;
    if (trSun) trSun->SetLocalEulerAngles(localRot);
    if (sunLight) sunLight->intensity = SunFactor(t) * sunInitialIntensity;
    const float c = AmbientBlend(t);
    RenderSettings::ambientLight = m_nightAmbientColor + (m_dayAmbienColor - m_nightAmbientColor) * c;
}

void DayNightCycle::OnApplicationPause(bool paused) {
    if (paused) StoreTimeOfDay();
}

// A desktop window closes without a pause first.
void DayNightCycle::OnApplicationQuit() { StoreTimeOfDay(); }

void DayNightCycle::StoreTimeOfDay() const {
    // With the cycle off the clock stands at noon, which must not replace the stored time.
    if (!Global::bDayNight) return;
    PlayerPrefs::SetFloat(PreferenceKeys::Time, currentTimeOfDay);
    // A paused phone app may be ended without another call.
    PlayerPrefs::Save();
}

float DayNightCycle::SunFactor(float t) {
    if (t <= 0.26f || t >= 0.74f) return 0.0f;
    if (t > 0.28f && t < 0.72f) return 1.0f;
    // Both ramps span 0.02 of the day: 0.27 gives 0.01 * 50 = 0.5 at dawn, and 0.73 gives -0.5 + 1
    // = 0.5 at dusk.
    const float ramp = t <= 0.28f ? (t - 0.26f) * 50.0f : (t - 0.72f) * -50.0f + 1.0f;
    return glm::clamp(ramp, 0.0f, 1.0f);
}

float DayNightCycle::AmbientBlend(float t) {
    // At t 0.25, r is 0.5 and the blend 0.5; at noon r is 1 and the blend reaches 1.
    const float r = glm::clamp(std::fmod(2.0f * t, 2.0f), 0.0f, 2.0f);
    return glm::clamp(1.0f - std::abs(r - 1.0f), 0.0f, 1.0f);
}

}  // namespace Cubrix
