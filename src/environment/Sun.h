#pragma once
// A light that turns about the x axis at a steady speed and fades out while it points upward and in
// again when it comes back over the horizon. Needs no other component; usable in any scene.

#include "platform/core/Component.h"

namespace Cubrix {

class Light;

class Sun : public Component {
public:
    float speed = 1.0f;  // degrees per second
    Ref<Light> m_light;
    float intensity = 0.0f;  // the full intensity, read at start
    float xRotation = 90.0f;

    // Seconds a fade takes at speed 1, per unit of full intensity.
    static constexpr float FadeSeconds = 7.0f;

    void Start() override;
    void Update() override;

    void EnableLight();
    // 0 when the light is out, else its intensity as a share of the full intensity.
    float GetBrightness() const;
};

}  // namespace Cubrix
