#pragma once
// Marks an object's colliders as moving, so that they take part in trigger events without a
// character mover (a thrown coin, a treasure that flies to the player). Colliders on this object or
// on its children count. Character movers count as moving without it.

#include "platform/core/Component.h"

namespace Cubrix {

class Kinematic : public Component {};

}  // namespace Cubrix
