#pragma once
// The time of day of the game scene: turns the sun's pivot with it, fades the sun in at dawn and out
// at dusk, and blends the ambient light between night and day. With the cycle switched off in the
// settings the scene stays at noon. The time survives restarts under the plain key "Time", written
// when the app is paused or quits.

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Component.h"

namespace Cubrix {

class Light;
class Transform;

class DayNightCycle : public Component {
public:
    static inline Ref<DayNightCycle> m_instance;

    Ref<Light> sunLight;
    Ref<Transform> trSun;
    glm::vec4 m_nightAmbientColor{0.1f, 0.1f, 0.15f, 1.0f};
    glm::vec4 m_dayAmbienColor{0.45f, 0.47f, 0.52f, 1.0f};
    float secondsInFullDay = 86400.0f;
    float currentTimeOfDay = 0.0f;  // [0, 1): 0 midnight, 0.25 dawn, 0.5 noon, 0.75 dusk
    float timeMultiplier = 1.0f;
    float sunInitialIntensity = 0.0f;
    glm::vec3 localRot{0.0f};
    // Where the day starts when the stored time is not a time of day: just after sunrise.
    float morningTimeOfDay = 0.3f;

    static constexpr float NoonTimeOfDay = 0.5f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    void UpdateSun();

    // How much of the sun's intensity shines at time `t`: 0 at night, 1 by day, 2 % of the day to
    // rise and 2 % to set.
    static float SunFactor(float t);
    // The triangle wave between night (0 at midnight) and day (1 at noon) ambient light.
    static float AmbientBlend(float t);

private:
    float StoredTimeOfDay() const;
    void StoreTimeOfDay() const;
};

}  // namespace Cubrix
