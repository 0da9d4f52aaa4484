#pragma once
// Destroys a spawned effect (block break, water splash) after its lifetime.

#include "platform/core/Component.h"

namespace Cubrix {

class Particle_Controller : public Component {
public:
    bool destoryAfterEndPlay = false;
    float m_LifeTime = 5.0f;  // seconds

    void Start() override;
};

}  // namespace Cubrix
