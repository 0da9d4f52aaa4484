/*
 * At start, schedules its object's destruction, but only if the flag is set by then.
 */
#include "environment/ParticleController.h"

#include "platform/core/GameObject.h"

namespace Cubrix {

void ParticleController::Start() {
    if (destroyAfterEndPlay) Destroy(&gameObject(), m_lifeTime);
}

}  // namespace Cubrix
