#pragma once
// The trigger volume on a ladder's spawned object: the player climbs while it touches one.

#include "platform/core/Component.h"

namespace Cubrix {

class Ladder : public Component {
public:
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

}  // namespace Cubrix
