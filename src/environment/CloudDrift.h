#pragma once
// Carries its object (the cloud ring) along with the wind; the ring's wrapping keeps the clouds
// around the player however far they drift.

#include <glm/vec3.hpp>

#include "platform/core/Component.h"

namespace Cubrix {

class CloudDrift : public Component {
public:
    glm::vec3 windVelocity{0.0f};  // units per second

    void Update() override;
};

}  // namespace Cubrix
