#pragma once
// Runs an animator controller on its object after the frame's updates: follows transitions,
// advances each layer's state, poses the object's tree and calls animation events, once per
// pass, on the object's AnimationEventReceiver components.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/core/Component.h"

namespace Cubrix {

struct AnimatorStateInfo {
    std::string name;
    float normalizedTime = 0.0f;  // clip lengths played; past 1 a one-pass clip holds its last pose
    float length = 0.0f;
    bool loop = false;
    bool IsName(const std::string& state) const { return name == state; }
};

class Animator : public Component {
public:
    std::shared_ptr<const AnimatorController> controller;
    float speed = 1.0f;

    // Plays `state` from `normalizedTime` at the animator's next step. Layer -1: the first layer
    // that has the state. An unknown state is reported and ignored.
    void Play(const std::string& state, int layer = -1, float normalizedTime = 0.0f);

    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    // Stays set until a transition uses it.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    int layerCount() const;

    void OnEnable() override;
    void LateUpdate() override;
    // One step of `seconds`; the frame calls it with the frame's time.
    void Advance(float seconds);

private:
    struct LayerState {
        const AnimatorState* state = nullptr;
        float time = 0.0f;
        bool justEntered = false;
    };
    void Reset();
    void Enter(size_t layer, const AnimatorState& state, float normalizedTime);
    bool FollowTransition(size_t layer);
    bool Holds(const AnimatorCondition& condition) const;
    void CollectEvents(const LayerState& layer, float from, float to, std::vector<std::string>& fired) const;
    int* Parameter(const std::string& name, ParameterType type);
    const int* Parameter(const std::string& name, ParameterType type) const;

    const AnimatorController* m_builtFor = nullptr;
    std::vector<LayerState> m_layers;
    std::map<std::string, int> m_values;
};

}  // namespace Cubrix
