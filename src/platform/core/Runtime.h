#pragma once
// Owns every scene object and runs the frame in the design's order:
//  1 input and app events; 2 fixed steps (fixed updates, physics and triggers, fixed-step routines);
//  3 starts, updates, routines waiting for a frame or seconds, due delayed calls;
//  4 late updates, main-thread queue; 5 rendering; 6 end-of-frame routines, end-of-frame steps,
//  pending destroys, a requested scene load.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/HookList.h"
#include "platform/core/Subsystem.h"
#include "platform/threads/MainThreadQueue.h"
#include "platform/time/DelayedCalls.h"
#include "platform/time/RoutineScheduler.h"

namespace Cubrix {

class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static Runtime* TryCurrent();

    // One whole frame of `deltaTime` game seconds (before time scale) and `realDeltaTime` real seconds.
    void RunFrame(float deltaTime, float realDeltaTime);
    // Frames begun by every runtime of the process, never reset (unlike the frame count of a new
    // runtime): a key for bookkeeping per frame that must not carry over into another runtime.
    static uint64_t FramesBegun() { return s_framesBegun; }

    void AddSubsystem(Subsystem& subsystem);
    void RemoveSubsystem(Subsystem& subsystem);
    // Adds a subsystem that lives as long as this runtime; it goes after every object is gone.
    Subsystem& AdoptSubsystem(std::unique_ptr<Subsystem> subsystem);

    RoutineScheduler& routines() { return m_routines; }
    DelayedCalls& delayedCalls() { return m_delayedCalls; }
    MainThreadQueue& mainThread() { return m_mainThread; }

    // Scenes by number: content registers a builder for each.
    void RegisterScene(int index, std::function<void()> builder);
    void RequestSceneLoad(int index);  // takes effect at the end of the frame
    void LoadSceneNow(int index);
    int activeScene() const { return m_activeScene; }

    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    void SendApplicationQuit();
    bool applicationPaused() const { return m_paused; }

    // Objects, for the platform's own use (game code uses GameObject::Create, Instantiate and Destroy).
    GameObject& CreateObject(std::string name, bool isTemplate);
    GameObject* Find(std::string_view name) const;
    std::vector<GameObject*> LiveObjects() const;
    size_t ObjectCount() const { return m_objects.size(); }
    GameObject& Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays,
                            const glm::vec3* position, const glm::quat* rotation);
    void Destroy(GameObject& object, float delay);
    void Destroy(Component& component);
    void KeepOnSceneLoad(GameObject& object);

    // Called by objects and components when their state changes.
    void ComponentAttached(Component& component);
    void ActivityChanged(GameObject& object, bool nowActive);
    void EnabledChanged(Component& component, bool nowEnabled);
    // Puts a component that is due again back on the per-frame lists of the operations it has.
    void Relist(Component& component);
    void StopRoutines(Component& component);

private:
    void RunStarts();
    template <class F>
    void ForEachHooked(HookList& list, F&& call);
    void Wake(Component& component);
    void QueueStart(Component& component);
    void MarkDestroyed(GameObject& object);
    void ProcessDestroys();
    void TearDown(GameObject& object);
    void DestroyAllExceptKept();

    std::vector<std::unique_ptr<GameObject>> m_objects;
    HookList m_updaters{&Component::m_listedForUpdate}, m_fixedUpdaters{&Component::m_listedForFixedUpdate},
        m_lateUpdaters{&Component::m_listedForLateUpdate}, m_endOfFrameSteps{&Component::m_listedForEndOfFrame};
    uint64_t m_componentsJoined = 0;
    std::vector<Component*> m_startQueue;
    std::vector<GameObject*> m_destroyQueue;
    std::vector<Component*> m_componentDestroyQueue;
    std::vector<std::pair<Ref<GameObject>, double>> m_delayedDestroys;
    std::vector<Subsystem*> m_subsystems;
    std::vector<std::unique_ptr<Subsystem>> m_ownedSubsystems;
    std::map<int, std::function<void()>> m_sceneBuilders;
    int m_activeScene = -1;
    int m_requestedScene = -1;
    bool m_paused = false;
    int m_deferWake = 0;

    static inline uint64_t s_framesBegun = 0;

    RoutineScheduler m_routines;
    DelayedCalls m_delayedCalls;
    MainThreadQueue m_mainThread;
};

}  // namespace Cubrix
