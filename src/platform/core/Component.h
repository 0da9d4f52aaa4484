#pragma once
// A component: game behaviour attached to a scene object. The runtime calls its lifecycle
// operations in the frame order of the design (awake, enable, start, fixed update, update,
// late update, end of frame, disable, destroy) and the app and trigger events.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/time/Routine.h"

namespace Cubrix {

class GameObject;
class Transform;
class Collider;

class Component : public Object {
public:
    Component() = default;
    Component(const Component& other) : Object(other), m_enabled(other.m_enabled) {}
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    GameObject& gameObject() const { return *m_gameObject; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;

    // Routines stop when this component's object is destroyed or deactivated.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();

    // Delayed calls by name, in game seconds.
    void Invoke(const std::string& name, float seconds, std::function<void()> call);
    void InvokeRepeating(const std::string& name, float seconds, float interval, std::function<void()> call);
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;
    bool IsInvoking() const;

    // A component whose per-frame operations have nothing to do for a while leaves the runtime's
    // lists, so it costs nothing per frame while idle; resumed, it is called in its old place again.
    void PauseFrameCalls() { m_frameCallsPaused = true; }
    void ResumeFrameCalls();
    bool frameCallsPaused() const { return m_frameCallsPaused; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void EndOfFrame() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}

    // Runtime bookkeeping.
    struct Hooks {
        bool update = false, fixedUpdate = false, lateUpdate = false, endOfFrame = false;
    };
    const Hooks& hooks() const { return m_hooks; }
    bool started() const { return m_started; }
    bool awoken() const { return m_awoken; }
    bool destroyPending() const { return m_destroyPending; }
    uint64_t joinOrder() const { return m_joinOrder; }

private:
    friend class GameObject;
    friend class Runtime;

    GameObject* m_gameObject = nullptr;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_startQueued = false;
    bool m_destroyPending = false;
    bool m_frameCallsPaused = false;
    // Which of the runtime's per-frame lists hold the component now.
    bool m_listedForUpdate = false, m_listedForFixedUpdate = false, m_listedForLateUpdate = false,
         m_listedForEndOfFrame = false;
    uint64_t m_joinOrder = 0;
    Hooks m_hooks;
    std::unique_ptr<Component> (*m_clone)(const Component&) = nullptr;
    std::vector<std::shared_ptr<RoutineRecord>> m_routines;
    size_t m_routinePruneAt = 16;
};

// Which per-frame operations a component type overrides, so the runtime calls only those.
template <class T>
Component::Hooks HooksOf() {
    Component::Hooks hooks;
    hooks.update = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    hooks.fixedUpdate = !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
    hooks.lateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
    hooks.endOfFrame = !std::is_same_v<decltype(&T::EndOfFrame), void (Component::*)()>;
    return hooks;
}

}  // namespace Cubrix

// Component and GameObject need each other; GameObject.h completes both.
#include "platform/core/GameObject.h"
