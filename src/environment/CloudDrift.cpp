/*
 * Moves its object by windVelocity scaled by frame time, whatever the frame rate.
 */
#include "environment/CloudDrift.h"

#include "platform/core/Transform.h"
#include "platform/time/Time.h"

namespace Cubrix {

void CloudDrift::Update() { transform().SetPosition(transform().position() + windVelocity * Time::deltaTime()); }

}  // namespace Cubrix
