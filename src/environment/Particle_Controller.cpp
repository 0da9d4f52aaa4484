/*
 * Schedules its object's destruction at the start, if destoryAfterEndPlay is set.
 */
#include "environment/Particle_Controller.h"

#include "platform/core/GameObject.h"

namespace Cubrix {

void Particle_Controller::Start() {
    if (destoryAfterEndPlay) Destroy(&gameObject(), m_LifeTime);
}

}  // namespace Cubrix
