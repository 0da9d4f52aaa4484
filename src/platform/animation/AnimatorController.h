#pragma once
// The state machine an animator runs: parameters, and layers of named states joined by
// transitions. Content builds one and shares it between every animator that uses it.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/animation/AnimationClip.h"

namespace Cubrix {

enum class ParameterType { Bool, Int, Trigger };

struct AnimatorParameter {
    std::string name;
    ParameterType type = ParameterType::Trigger;
    int defaultValue = 0;  // bools and triggers: 0 or 1
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // may be empty: a state that poses nothing
    float speed = 1.0f;
};

// If / IfNot test a bool or a trigger; the others compare an int with the threshold.
enum class ConditionMode { If, IfNot, Equals, NotEqual, Greater, Less };

struct AnimatorCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    int threshold = 0;
};

struct AnimatorTransition {
    std::string from;  // empty: from any state (never to the state it is already in)
    std::string to;
    std::vector<AnimatorCondition> conditions;  // all must hold; triggers they test are used up
    // When set, waits until the current state has run this many clip lengths.
    std::optional<float> exitTime;
};

struct AnimatorLayer {
    std::string name;
    std::vector<AnimatorState> states;
    std::string defaultState;  // empty: the first state
    std::vector<AnimatorTransition> transitions;
};

struct AnimatorController {
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;  // later layers pose over earlier ones
};

}  // namespace Cubrix
