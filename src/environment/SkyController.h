#pragma once
// The colours of the sky through the day: the camera's clear colour overhead, a horizon band around
// the camera that the fog fades distant land into, and the clouds. Blue by day, warm at the horizon
// while the sun rises and sets, dark at night. Follows DayNightCycle's time; without one it is noon.
// Sits on the horizon band, which it keeps centred on the camera. The fog's distance follows the
// view-distance setting, so it always hides the edge of the spawned chunks.

#include <memory>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "state/SettingNotice.h"

namespace Cubrix {

class Material;

struct SkyColors {
    glm::vec3 zenith{0.0f};
    glm::vec3 horizon{0.0f};
    glm::vec3 clouds{0.0f};
};

class SkyController : public Component {
public:
    std::shared_ptr<Material> horizonMaterial;
    std::shared_ptr<Material> cloudMaterial;
    glm::vec3 m_dayZenith{0.53f, 0.74f, 0.94f};
    glm::vec3 m_dayHorizon{0.76f, 0.86f, 0.96f};
    glm::vec3 m_nightZenith{0.01f, 0.015f, 0.05f};
    glm::vec3 m_nightHorizon{0.04f, 0.06f, 0.12f};
    glm::vec3 m_glowZenith{0.36f, 0.34f, 0.55f};
    glm::vec3 m_glowHorizon{0.98f, 0.5f, 0.2f};
    glm::vec3 m_dayClouds{1.0f, 1.0f, 1.0f};
    glm::vec3 m_nightClouds{0.12f, 0.13f, 0.19f};
    glm::vec3 m_glowClouds{1.0f, 0.66f, 0.5f};

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    // Fog from 0.6 to 1.6 of the spawn radius of the view-distance setting, in the engine's chunks.
    static void ApplyViewDistance();

    SkyColors ColorsAt(float t) const;

    // 0 at night, 1 by day, easing over the hour around sunrise and sunset.
    static float Daylight(float t);
    // 1 while the sun touches the horizon at dawn and dusk, fading to 0 within about an hour.
    static float Glow(float t);

private:
    SettingSubscription m_viewDistanceNotice;
};

}  // namespace Cubrix
