#pragma once
// Components that animation events may call: the animator passes each event's operation name to
// every enabled receiver on its own object ("AddBlock", "OnAttack").

#include <string>

namespace Cubrix {

class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    virtual void OnAnimationEvent(const std::string& name) = 0;
};

}  // namespace Cubrix
