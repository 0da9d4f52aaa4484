#include "environment/SkyController.h"

#include <cmath>

#include <glm/common.hpp>

#include "environment/DayNightCycle.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"
#include "state/Settings.h"
#include "world/Engine.h"

namespace Cubrix {

namespace {

constexpr float kDawn = 0.255f;  // the sun's factor is half at 0.27 and 0.73: it touches the horizon
constexpr float kDusk = 0.745f;  // a little before those, as the sky still glows after sunset
constexpr float kGlowHalfWidth = 0.045f;
// Chunks appear at the spawn radius inside thin fog and are fully hidden well beyond it.
constexpr float kFogStartShare = 0.6f;
constexpr float kFogEndShare = 1.6f;

// An eased step from 0 to 1 that starts and ends flat, so colours change without a visible kink.
// Halfway between the edges it gives 0.25 * 2 = 0.5.
float Smooth(float edge0, float edge1, float x) {
    const float s = glm::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return s * s * (3.0f - 2.0f * s);
}

}  // namespace

// The morning rise times what the evening fall leaves. At 0.255 the rise is half done and the fall
// has not begun, giving 0.5; at noon both factors are 1.
float SkyController::Daylight(float t) { return Smooth(0.22f, 0.29f, t) * (1.0f - Smooth(0.71f, 0.78f, t)); }

float SkyController::Glow(float t) {
    const float nearest = std::min(std::abs(t - kDawn), std::abs(t - kDusk));
    // Beyond the half width the argument is negative and clamps to 0. At 0.2775 the distance to
    // dawn is 0.0225, half the width, so the glow is 0.5.
    return Smooth(0.0f, 1.0f, 1.0f - nearest / kGlowHalfWidth);
}

SkyColors SkyController::ColorsAt(float t) const {
    const float day = Daylight(t);
    const float glow = Glow(t);
    SkyColors colors;
    colors.zenith = glm::mix(glm::mix(m_nightZenith, m_dayZenith, day), m_glowZenith, glow * 0.6f);
    colors.horizon = glm::mix(glm::mix(m_nightHorizon, m_dayHorizon, day), m_glowHorizon, glow);
    colors.clouds = glm::mix(glm::mix(m_nightClouds, m_dayClouds, day), m_glowClouds, glow * 0.8f);
    return colors;
}

void SkyController::Awake() {
    m_viewDistanceNotice = Settings::ViewDistance.Subscribe(ApplyViewDistance);
}

// The engine has its chunk side by now, whichever object woke first.
void SkyController::Start() { ApplyViewDistance(); }

void SkyController::ApplyViewDistance() {
    const float viewEdge = static_cast<float>(Settings::ChunkSpawnDistance() * Engine::ChunkSideLength);
    RenderSettings::fogStart = viewEdge * kFogStartShare;
    RenderSettings::fogEnd = viewEdge * kFogEndShare;
}

void SkyController::LateUpdate() {
    const DayNightCycle* cycle = DayNightCycle::m_instance.get();
    const SkyColors colors = ColorsAt(cycle ? cycle->currentTimeOfDay : DayNightCycle::NoonTimeOfDay);
    if (Camera* camera = Camera::main()) {
        camera->backgroundColor = glm::vec4(colors.zenith, 1.0f);
        transform().SetPosition(camera->transform().position());
    }
    RenderSettings::fogColor = colors.horizon;
    if (horizonMaterial) horizonMaterial->color = glm::vec4(colors.horizon, 1.0f);
    if (cloudMaterial) cloudMaterial->color = glm::vec4(colors.clouds, cloudMaterial->color.a);
}

}  // namespace Cubrix
