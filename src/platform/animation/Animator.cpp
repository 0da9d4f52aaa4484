/*
 * Steps a controller's layers as independent state machines that share one set of parameter
 * values. Each step takes at most one transition per layer, moves the playhead, gathers the events
 * it passed and poses the object; the gathered events go out after the last layer. The states in
 * use are pointers into the controller's own lists, so a change of controller must go through
 * Reset, which the setters, Play and Advance do before they touch the layers or values. Booleans,
 * integers and triggers are all stored as int.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/AnimationEventReceiver.h"
#include "platform/core/Log.h"
#include "platform/time/Time.h"

namespace Cubrix {

namespace {

float LengthOf(const AnimatorState& state) { return state.clip ? state.clip->length() : 0.0f; }

// The result points into the layer's list and stays valid only while that list is unchanged. With
// duplicate names the first state wins.
const AnimatorState* FindState(const AnimatorLayer& layer, const std::string& name) {
    for (const AnimatorState& state : layer.states)
        if (state.name == name) return &state;
    return nullptr;
}

// Where in the clip a state's running time falls: looping clips wrap, others hold the end.
float ClipTime(const AnimatorState& state, float time) {
    // With a clip of length 2, a running time of 5 maps to 1 when it loops and to 2 when it
    // doesn't. The early return also keeps fmod from dividing by zero.
    float length = LengthOf(state);
    if (length <= 0.0f) return 0.0f;
    return state.clip->loop ? std::fmod(time, length) : std::min(time, length);
}

}  // namespace

// Enabling the component again discards its parameter values and playheads.
void Animator::OnEnable() { Reset(); }

// Back to each layer's default state with the parameters' starting values.
void Animator::Reset() {
    // Remembered so that later calls can tell that the controller was swapped and the layer state
    // belongs to another one.
    m_builtFor = controller.get();
    m_layers.clear();
    m_values.clear();
    if (!controller) return;
    for (const AnimatorParameter& parameter : controller->parameters) m_values[parameter.name] = parameter.defaultValue;
    m_layers.resize(controller->layers.size());
    for (size_t i = 0; i < controller->layers.size(); ++i) {
        const AnimatorLayer& layer = controller->layers[i];
        // A layer without states keeps a null state, which Advance and GetCurrentAnimatorStateInfo
        // check for.
        if (layer.states.empty()) continue;
        // An unnamed or unknown default falls back to the layer's first state.
        const AnimatorState* initial = layer.defaultState.empty() ? nullptr : FindState(layer, layer.defaultState);
        Enter(i, initial ? *initial : layer.states.front(), 0.0f);
    }
}

void Animator::Enter(size_t layer, const AnimatorState& state, float normalizedTime) {
    LayerState& current = m_layers[layer];
    current.state = &state;
    // Converts clip lengths to seconds: 0.5 in a clip of length 2 starts at 1. A state without a
    // clip starts at 0.
    current.time = std::max(0.0f, normalizedTime) * LengthOf(state);
    // Lets CollectEvents include an event lying exactly at the start time, such as one at 0.
    current.justEntered = true;
}

void Animator::Play(const std::string& state, int layer, float normalizedTime) {
    // Rebuilding first matters: left until the next Advance, Reset would throw away the state
    // chosen here.
    if (m_builtFor != controller.get()) Reset();
    if (controller) {
        for (size_t i = 0; i < controller->layers.size(); ++i) {
            // A negative layer matches every index, so the search runs through all layers and
            // stops at the first hit.
            if (layer >= 0 && static_cast<size_t>(layer) != i) continue;
            if (const AnimatorState* found = FindState(controller->layers[i], state)) {
                Enter(i, *found, normalizedTime);
                return;
            }
        }
    }
    Log::Warning("Animator on " + name() + " has no state \"" + state + "\"");
}

int* Animator::Parameter(const std::string& parameter, ParameterType type) {
    // Shares the const lookup; the cast is sound because this overload is only reached on a
    // non-const animator.
    return const_cast<int*>(static_cast<const Animator*>(this)->Parameter(parameter, type));
}

const int* Animator::Parameter(const std::string& parameter, ParameterType type) const {
    // The const getters cannot call Reset, so after a controller swap they report the parameter as
    // missing until a setter, Play or Advance rebuilds the values.
    if (controller && m_builtFor == controller.get()) {
        for (const AnimatorParameter& known : controller->parameters) {
            if (known.name != parameter) continue;
            if (known.type == type) return &m_values.at(parameter);
            // The first parameter of that name decides; a different type counts as not found.
            break;
        }
    }
    Log::Warning("Animator on " + name() + " has no parameter \"" + parameter + "\" of that type");
    return nullptr;
}

void Animator::SetBool(const std::string& parameter, bool value) {
    if (m_builtFor != controller.get()) Reset();
    if (int* slot = Parameter(parameter, ParameterType::Bool)) *slot = value ? 1 : 0;
}

bool Animator::GetBool(const std::string& parameter) const {
    const int* slot = Parameter(parameter, ParameterType::Bool);
    return slot && *slot != 0;
}

void Animator::SetInteger(const std::string& parameter, int value) {
    if (m_builtFor != controller.get()) Reset();
    if (int* slot = Parameter(parameter, ParameterType::Int)) *slot = value;
}

int Animator::GetInteger(const std::string& parameter) const {
    const int* slot = Parameter(parameter, ParameterType::Int);
    return slot ? *slot : 0;
}

void Animator::SetTrigger(const std::string& parameter) {
    if (m_builtFor != controller.get()) Reset();
    if (int* slot = Parameter(parameter, ParameterType::Trigger)) *slot = 1;
}

void Animator::ResetTrigger(const std::string& parameter) {
    if (m_builtFor != controller.get()) Reset();
    if (int* slot = Parameter(parameter, ParameterType::Trigger)) *slot = 0;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer < 0 || static_cast<size_t>(layer) >= m_layers.size() || !m_layers[layer].state) return {};
    const LayerState& current = m_layers[layer];
    float length = LengthOf(*current.state);
    // The running time isn't wrapped, so 3 seconds into a clip of length 2 reads as 1.5.
    return {current.state->name, length > 0.0f ? current.time / length : 0.0f, length,
            current.state->clip && current.state->clip->loop};
}

int Animator::layerCount() const { return static_cast<int>(m_layers.size()); }

bool Animator::Holds(const AnimatorCondition& condition) const {
    auto value = m_values.find(condition.parameter);
    // An unknown parameter fails every mode, including IfNot and NotEqual.
    if (value == m_values.end()) return false;
    switch (condition.mode) {
        case ConditionMode::If: return value->second != 0;
        case ConditionMode::IfNot: return value->second == 0;
        case ConditionMode::Equals: return value->second == condition.threshold;
        case ConditionMode::NotEqual: return value->second != condition.threshold;
        case ConditionMode::Greater: return value->second > condition.threshold;
        case ConditionMode::Less: return value->second < condition.threshold;
    }
    return false;
}

bool Animator::FollowTransition(size_t layer) {
    LayerState& current = m_layers[layer];
    const AnimatorLayer& definition = controller->layers[layer];
    // List order is priority: the first transition that qualifies is taken and the rest are not
    // looked at.
    for (const AnimatorTransition& transition : definition.transitions) {
        // An empty source means any state except the target itself; otherwise the target would be
        // entered again on each step while the conditions hold. A transition that names its source
        // may lead back to it.
        bool fromHere = transition.from.empty() ? transition.to != current.state->name
                                                : transition.from == current.state->name;
        if (!fromHere) continue;
        // Exit time is in clip lengths: 1 on a clip of length 2 waits until the state has run 2
        // seconds. A state without a clip length doesn't wait.
        if (transition.exitTime) {
            float length = LengthOf(*current.state);
            if (length > 0.0f && current.time / length < *transition.exitTime) continue;
        }
        // A transition without conditions passes here, leaving only its source and exit time to
        // decide.
        if (!std::all_of(transition.conditions.begin(), transition.conditions.end(),
                         [&](const AnimatorCondition& c) { return Holds(c); }))
            continue;
        const AnimatorState* target = FindState(definition, transition.to);
        // Checked before the triggers are cleared, so a transition to an unknown state uses none
        // up.
        if (!target) continue;
        // Only triggers named in this transition's conditions are cleared. Values are shared, so
        // layers stepped later in the same Advance already see them as 0.
        for (const AnimatorCondition& condition : transition.conditions)
            for (const AnimatorParameter& parameter : controller->parameters)
                if (parameter.name == condition.parameter && parameter.type == ParameterType::Trigger)
                    m_values[parameter.name] = 0;
        Enter(layer, *target, 0.0f);
        return true;
    }
    return false;
}

// Events whose time the playhead passed in (from, to], or [from, to] on a state's first step,
// once for every pass of a looping clip.
void Animator::CollectEvents(const LayerState& layer, float from, float to, std::vector<std::string>& fired) const {
    const AnimationClip* clip = layer.state->clip.get();
    if (!clip || clip->events.empty()) return;
    float length = clip->length();
    // Leaving out the start of the range keeps an event on the boundary of two steps from firing
    // in both.
    auto passed = [&](float at) { return (at > from || (layer.justEntered && at == from)) && at <= to; };
    std::vector<std::pair<float, const std::string*>> due;
    for (const AnimationEvent& event : clip->events) {
        if (!clip->loop || length <= 0.0f) {
            if (passed(event.time)) due.emplace_back(event.time, &event.function);
            continue;
        }
        // Starts near the playhead instead of at pass 0. With length 2, an event at 0.5 and a step
        // from 1 to 5, pass 0 (0.5) is rejected, passes 1 and 2 fire at 2.5 and 4.5, and pass 3
        // (6.5) ends the loop.
        float firstPass = std::max(0.0f, std::floor((from - event.time) / length));
        for (float pass = firstPass; event.time + pass * length <= to; ++pass)
            if (passed(event.time + pass * length)) due.emplace_back(event.time + pass * length, &event.function);
    }
    // Puts events from different passes in playing order; those at equal times keep the clip's
    // order.
    std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Copies the names, so what receivers do to the controller or clip cannot invalidate them.
    for (const auto& [at, function] : due) fired.push_back(*function);
}

void Animator::LateUpdate() { Advance(Time::deltaTime()); }

void Animator::Advance(float seconds) {
    if (m_builtFor != controller.get()) Reset();
    if (!controller) return;
    std::vector<std::string> fired;
    for (size_t i = 0; i < m_layers.size(); ++i) {
        LayerState& layer = m_layers[i];
        if (!layer.state) continue;
        // Runs before the playhead moves, so a newly entered state gets this whole step and exit
        // times are compared with the time reached by the previous one.
        FollowTransition(i);
        float from = layer.time;
        // A negative product of step and speeds holds the playhead instead of running it
        // backwards.
        float to = from + std::max(0.0f, seconds * speed * layer.state->speed);
        CollectEvents(layer, from, to, fired);
        layer.time = to;
        layer.justEntered = false;
        // Layers pose in order, so a later layer overwrites the components it shares with earlier
        // ones.
        if (layer.state->clip) layer.state->clip->Sample(transform(), ClipTime(*layer.state, to));
    }
    // Receivers may play other states; they run after this step's poses.
    for (const std::string& event : fired)
        for (AnimationEventReceiver* receiver : gameObject().GetComponents<AnimationEventReceiver>())
            if (auto* component = dynamic_cast<Component*>(receiver); component && component->enabled())
                receiver->OnAnimationEvent(event);
}

}  // namespace Cubrix
