#pragma once
// Destroys a spawned effect (block break, water splash) after its lifetime.

#include "platform/core/Component.h"

namespace Cubrix {

class ParticleController : public Component {
public:
    bool destroyAfterEndPlay = false;
    float m_lifeTime = 5.0f;  // seconds

    void Start() override;
};

}  // namespace Cubrix
