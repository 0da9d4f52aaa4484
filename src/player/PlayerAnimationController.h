#pragma once
// Sits on the first-person arms: the swing animations' events hand the add or remove action to the
// camera event sender, which carries it out on the block being looked at.

#include <string>

#include "platform/animation/AnimationEventReceiver.h"
#include "platform/core/Component.h"

namespace Cubrix {

class PlayerAnimationController : public Component, public AnimationEventReceiver {
public:
    void AddBlock();
    void RemoveBlock();

    void OnAnimationEvent(const std::string& name) override;
};

}  // namespace Cubrix
