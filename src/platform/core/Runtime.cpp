/*
 * Owns the game objects and drives them through each frame, from input and starts through fixed
 * steps, updates and rendering to the removal of what was destroyed. Destroy only marks and
 * queues; the handlers run and the memory goes in ProcessDestroys, so pointers held during a
 * frame's walks stay good until then. A new or activated component passes through Wake into the
 * start queue, and gets per-frame calls once RunStarts has started it. Instantiate copies a whole
 * tree with waking held back until handles inside the copy point into the copy.
 */
#include "platform/core/Runtime.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <unordered_map>
#include <utility>

#include "platform/core/Log.h"
#include "platform/time/Time.h"

namespace Cubrix {

namespace {
Runtime* g_runtime = nullptr;

// Handles copied while a template is being copied, so they can be pointed into the copy.
struct RemapRegistry {
    int depth = 0;
    // Keyed by the handle's own address, with the address of its slot pointer as the value. A
    // handle that dies during the copying must take its entry out, or the remapping would write
    // through a dead pointer.
    std::unordered_map<void*, std::shared_ptr<ObjectSlot>*> refs;
};
RemapRegistry g_remap;
}  // namespace

namespace detail {
bool RemapActive() { return g_remap.depth > 0; }
void RegisterRefForRemap(void* ref, std::shared_ptr<ObjectSlot>* slot) { g_remap.refs[ref] = slot; }
void UnregisterRefForRemap(void* ref) { g_remap.refs.erase(ref); }
}  // namespace detail

Runtime::Runtime() {
    // Objects, time and the subsystems' statics belong to one runtime; a second one would quietly
    // take them over from the first.
    if (g_runtime) {
        Log::Error("A second runtime was started while one is running");
        std::abort();
    }
    g_runtime = this;
    Time::s = TimeState{};
}

Runtime::~Runtime() {
    // Repeats because a destroy handler may create new objects. The runtime stays current until
    // the end, so handlers can still reach it.
    while (!m_objects.empty()) {
        std::vector<GameObject*> roots;
        for (auto& object : m_objects)
            if (!object->transform().parent()) roots.push_back(object.get());
        for (GameObject* root : roots) {
            // Destroy ignores an object already marked, so the mark is cleared first. A root that
            // was waiting in the queue may then stand in it twice; m_tornDown lets its handlers
            // run once.
            root->m_destroyPending = false;
            Destroy(*root, 0.0f);
        }
        ProcessDestroys();
    }
    while (!m_ownedSubsystems.empty()) {
        // Last adopted goes first, and leaves the call list before it is deleted.
        RemoveSubsystem(*m_ownedSubsystems.back());
        m_ownedSubsystems.pop_back();
    }
    g_runtime = nullptr;
}

Runtime& Runtime::Current() {
    assert(g_runtime && "no runtime is running");
    return *g_runtime;
}

Runtime* Runtime::TryCurrent() { return g_runtime; }

void Runtime::AddSubsystem(Subsystem& subsystem) { m_subsystems.push_back(&subsystem); }

void Runtime::RemoveSubsystem(Subsystem& subsystem) {
    std::erase(m_subsystems, &subsystem);
}

Subsystem& Runtime::AdoptSubsystem(std::unique_ptr<Subsystem> subsystem) {
    m_ownedSubsystems.push_back(std::move(subsystem));
    AddSubsystem(*m_ownedSubsystems.back());
    return *m_ownedSubsystems.back();
}

template <class F>
void Runtime::ForEachHooked(HookList& list, F&& call) {
    // Components added during the walk wait for their start; they join from the next frame.
    list.Walk([](const Component& c) { return c.m_started && !c.m_destroyPending && c.isActiveAndEnabled(); },
              std::forward<F>(call));
}

void Runtime::RunFrame(float deltaTime, float realDeltaTime) {
    TimeState& t = Time::s;
    ++s_framesBegun;
    t.frameCount++;
    // A negative step counts as zero and a long one is cut to maximumDeltaTime, which also limits
    // how many fixed steps a stall can bring. The real time below is not cut.
    t.unscaledDeltaTime = std::min(std::max(deltaTime, 0.0f), t.maximumDeltaTime);
    t.deltaTime = t.unscaledDeltaTime * t.timeScale;
    t.unscaledTime += t.unscaledDeltaTime;
    t.time += t.deltaTime;
    t.realtime += std::max(realDeltaTime, 0.0f);

    // 1. Input and app events.
    for (Subsystem* subsystem : m_subsystems) subsystem->BeginFrame();
    // Comes before the fixed steps because ForEachHooked passes over components that have not
    // started. The second run, before the updates, catches those the fixed steps added.
    RunStarts();

    // 2. Fixed steps, as many as the game time needs.
    while (t.fixedTime + t.fixedDeltaTime <= t.time + 1e-7) {
        // If fixedDeltaTime is 0.02, fixedTime 0 and time 0.05, steps run at 0.02 and 0.04 and the
        // last 0.01 waits for a later frame. The small allowance keeps rounding from putting off a
        // step that is due. fixedDeltaTime must be above zero for the loop to end.
        t.fixedTime += t.fixedDeltaTime;
        t.inFixedStep = true;
        ForEachHooked(m_fixedUpdaters, [](Component& c) { c.FixedUpdate(); });
        for (Subsystem* subsystem : m_subsystems) subsystem->FixedStep(t.fixedDeltaTime);
        m_routines.ResumeFixedUpdate();
        t.inFixedStep = false;
    }

    // 3. Updates, routines, delayed calls.
    RunStarts();
    ForEachHooked(m_updaters, [](Component& c) { c.Update(); });
    m_routines.ResumeAfterUpdate();
    m_delayedCalls.RunDue(t.time);
    // With no delay Destroy marks and queues without calling any handler, so this list does not
    // change under the loop.
    for (auto& [object, dueTime] : m_delayedDestroys)
        if (object && dueTime <= t.time) Destroy(*object, 0.0f);
    // Also drops entries whose object was destroyed some other way in the meantime.
    std::erase_if(m_delayedDestroys, [&](const auto& entry) { return !entry.first || entry.first->destroyPending(); });

    // 4. Late updates and callbacks from other threads.
    ForEachHooked(m_lateUpdaters, [](Component& c) { c.LateUpdate(); });
    m_mainThread.RunPending();

    // 5. Rendering.
    for (Subsystem* subsystem : m_subsystems) subsystem->Render();

    // 6. End of frame.
    m_routines.ResumeEndOfFrame();
    ForEachHooked(m_endOfFrameSteps, [](Component& c) { c.EndOfFrame(); });
    ProcessDestroys();
    // Scenes change here, when no walk over the components is running. The request is cleared
    // before loading, so one made by the scene's builder survives for the next frame.
    if (m_requestedScene >= 0) {
        int scene = std::exchange(m_requestedScene, -1);
        LoadSceneNow(scene);
    }
    for (Subsystem* subsystem : m_subsystems) subsystem->EndFrame();
}

void Runtime::RunStarts() {
    // A Start may create or enable further components; the loop goes on until none are waiting.
    while (!m_startQueue.empty()) {
        // The queue is moved out because QueueStart may add to m_startQueue while Start runs,
        // which would break a loop over it.
        std::vector<Component*> queue = std::move(m_startQueue);
        m_startQueue.clear();
        for (Component* component : queue) {
            // Cleared even for a component skipped below, so that it can queue again when it is
            // next enabled.
            component->m_startQueued = false;
            if (component->m_started || component->m_destroyPending || !component->isActiveAndEnabled()) continue;
            // Set before the call, so that enabling changes inside Start do not queue it a second
            // time.
            component->m_started = true;
            component->Start();
        }
    }
}

void Runtime::QueueStart(Component& component) {
    if (component.m_started || component.m_startQueued) return;
    component.m_startQueued = true;
    m_startQueue.push_back(&component);
}

void Runtime::Wake(Component& component) {
    if (!component.m_awoken) {
        // Set before the call, so that activity changes made inside Awake cannot run Awake again.
        component.m_awoken = true;
        component.Awake();
    }
    // Checked after Awake, which may have disabled or destroyed the component or switched its
    // object off.
    if (component.m_enabled && !component.m_destroyPending && component.gameObject().activeInHierarchy()) {
        component.OnEnable();
        QueueStart(component);
    }
}

void Runtime::ComponentAttached(Component& component) {
    const Component::Hooks& hooks = component.m_hooks;
    // Ever-growing numbers keep the lists sorted under Append and give Rejoin the old place to
    // return to.
    component.m_joinOrder = ++m_componentsJoined;
    if (hooks.update) m_updaters.Append(component);
    if (hooks.fixedUpdate) m_fixedUpdaters.Append(component);
    if (hooks.lateUpdate) m_lateUpdaters.Append(component);
    if (hooks.endOfFrame) m_endOfFrameSteps.Append(component);
    // While Instantiate is copying, m_deferWake is above zero and the component is woken at the
    // end of the copy instead.
    if (m_deferWake == 0 && component.gameObject().activeInHierarchy()) Wake(component);
}

void Runtime::ActivityChanged(GameObject& object, bool nowActive) {
    // Copy the lists: OnEnable and OnDisable may add components, and an awake call may give the
    // object children, which woke when they were made and must not be enabled twice.
    std::vector<Component*> components;
    for (auto& component : object.m_components) components.push_back(component.get());
    const std::vector<Transform*> children = object.transform().children();
    for (Component* component : components) {
        if (component->m_destroyPending) continue;
        if (nowActive) {
            Wake(*component);
        } else {
            // A component that was disabled has had no OnEnable to undo, but its routines stop all
            // the same.
            if (component->m_awoken && component->m_enabled) component->OnDisable();
            StopRoutines(*component);
        }
    }
    // The parent is checked again because a handler may have moved the child. A child switched off
    // itself was inactive before and stays so, and so does everything below it.
    for (Transform* child : children)
        if (child->parent() == &object.transform() && child->gameObject().activeSelf())
            ActivityChanged(child->gameObject(), nowActive);
}

void Runtime::Relist(Component& component) {
    // The next walk would drop a disabled or paused component again. The object's activity is not
    // asked: components of inactive objects may stay listed, and ForEachHooked passes over them.
    if (component.m_destroyPending || !component.m_enabled || component.m_frameCallsPaused) return;
    const Component::Hooks& hooks = component.m_hooks;
    if (hooks.update) m_updaters.Rejoin(component);
    if (hooks.fixedUpdate) m_fixedUpdaters.Rejoin(component);
    if (hooks.lateUpdate) m_lateUpdaters.Rejoin(component);
    if (hooks.endOfFrame) m_endOfFrameSteps.Rejoin(component);
}

void Runtime::EnabledChanged(Component& component, bool nowEnabled) {
    // Comes before the activity test, because a component enabled on an inactive object must
    // already be listed when the object is activated; ActivityChanged does not relist.
    if (nowEnabled) Relist(component);
    if (component.m_destroyPending || !component.gameObject().activeInHierarchy()) return;
    // Not awake yet, so Wake will call OnEnable later, if the component is still enabled then.
    if (!component.m_awoken) return;
    if (nowEnabled) {
        component.OnEnable();
        QueueStart(component);
    } else {
        component.OnDisable();
    }
}

void Runtime::StopRoutines(Component& component) {
    // Moved out first, so that whatever Stop does to the component's own list leaves this loop
    // alone.
    std::vector<std::shared_ptr<RoutineRecord>> routines = std::move(component.m_routines);
    component.m_routines.clear();
    for (auto& record : routines) m_routines.Stop(record);
}

GameObject& Runtime::CreateObject(std::string name, bool isTemplate) {
    // Each object has its own allocation, so the returned reference stays good when m_objects
    // grows.
    m_objects.push_back(std::unique_ptr<GameObject>(new GameObject(std::move(name), isTemplate)));
    return *m_objects.back();
}

GameObject* Runtime::Find(std::string_view name) const {
    // Goes in creation order, so of several objects with the same name the oldest match wins.
    for (const auto& object : m_objects)
        if (object->isLive() && object->name() == name && object->activeInHierarchy()) return object.get();
    return nullptr;
}

std::vector<GameObject*> Runtime::LiveObjects() const {
    std::vector<GameObject*> result;
    for (const auto& object : m_objects)
        if (object->isLive()) result.push_back(object.get());
    return result;
}

namespace {
// Leads from the slot of each copied object, transform and component to the slot of its copy. The
// objects stand parent before child, which is also the order they wake in.
struct CopyMap {
    std::unordered_map<ObjectSlot*, std::shared_ptr<ObjectSlot>> slots;
    std::vector<GameObject*> objects;
};

GameObject& CopyTree(Runtime& runtime, const GameObject& source, Transform* parent, CopyMap& map) {
    GameObject& copy = runtime.CreateObject(source.name(), false);
    copy.SetTag(source.tag());
    copy.SetLayer(source.layer());
    copy.transform().SetParent(parent, false);
    copy.transform().SetLocalPosition(source.transform().localPosition());
    copy.transform().SetLocalRotation(source.transform().localRotation());
    copy.transform().SetLocalScale(source.transform().localScale());
    if (!source.activeSelf()) copy.SetActive(false);
    map.slots[source.slot().get()] = copy.slot();
    map.slots[source.transform().slot().get()] = copy.transform().slot();
    map.objects.push_back(&copy);
    for (const auto& component : source.components()) {
        // A component waiting to be destroyed gets no copy, so handles to it keep pointing at the
        // original.
        if (component->destroyPending()) continue;
        Component* cloned = copy.CloneComponent(*component);
        if (cloned) map.slots[component->slot().get()] = cloned->slot();
    }
    for (Transform* child : source.transform().children()) CopyTree(runtime, child->gameObject(), &copy.transform(), map);
    return copy;
}
}  // namespace

GameObject& Runtime::Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays,
                                 const glm::vec3* position, const glm::quat* rotation) {
    CopyMap map;
    // Held back until handles and placement are settled, so that Awake does not see a half-made
    // copy.
    m_deferWake++;
    g_remap.depth++;
    GameObject& copy = CopyTree(*this, original, nullptr, map);
    g_remap.depth--;
    // Runs after the whole tree is copied, since a handle may point to an object copied later than
    // its holder. A handle to the template's child now leads to the child's copy; one to an object
    // outside the tree is not in the map and stays as it is.
    for (auto& [ref, slot] : g_remap.refs) {
        if (!*slot) continue;
        auto found = map.slots.find(slot->get());
        if (found != map.slots.end()) *slot = found->second;
    }
    if (g_remap.depth == 0) g_remap.refs.clear();

    Transform& root = copy.transform();
    // A given position or rotation overrides worldPositionStays. With neither, that flag chooses
    // between the original's world placement and the local values CopyTree took over; without a
    // parent those local values stand.
    if (position || rotation) {
        root.SetParent(parent, false);
        if (position) root.SetPosition(*position);
        if (rotation) root.SetRotation(*rotation);
    } else if (parent) {
        glm::vec3 worldPosition = original.transform().position();
        glm::quat worldRotation = original.transform().rotation();
        root.SetParent(parent, false);
        if (worldPositionStays) {
            root.SetPosition(worldPosition);
            root.SetRotation(worldRotation);
        }
    }
    m_deferWake--;
    if (m_deferWake == 0) {
        for (GameObject* object : map.objects) {
            // Objects in an inactive branch wake later, through ActivityChanged.
            if (!object->activeInHierarchy()) continue;
            // Copied because Awake may add components to the object; those wake by themselves as
            // they are attached.
            std::vector<Component*> components;
            for (auto& component : object->m_components) components.push_back(component.get());
            for (Component* component : components) Wake(*component);
        }
    }
    return copy;
}

void Runtime::MarkDestroyed(GameObject& object) {
    // An object marked earlier had its children marked with it. Children are marked but not
    // queued: TearDown reaches them through the queued object above them.
    if (object.m_destroyPending) return;
    object.m_destroyPending = true;
    for (auto& component : object.m_components) component->m_destroyPending = true;
    for (Transform* child : object.transform().children()) MarkDestroyed(child->gameObject());
}

void Runtime::Destroy(GameObject& object, float delay) {
    if (delay > 0.0f) {
        // The due time is in game time, so timeScale stretches the delay: 2 seconds asked for at
        // time 10 fall due at 12. The handle reads as empty if the object goes earlier.
        m_delayedDestroys.emplace_back(Ref<GameObject>(&object), Time::time() + delay);
        return;
    }
    if (object.m_destroyPending) return;
    m_destroyQueue.push_back(&object);
    // Mark later, at the end of the frame, only what is still marked now; OnDisable needs the old activity.
    object.m_destroyPending = true;
    for (auto& component : object.m_components) component->m_destroyPending = true;
    for (Transform* child : object.transform().children()) MarkDestroyed(child->gameObject());
}

void Runtime::Destroy(Component& component) {
    // A second call in the same frame must not queue the component twice.
    if (component.m_destroyPending) return;
    component.m_destroyPending = true;
    m_componentDestroyQueue.push_back(&component);
}

// Set on the root because DestroyAllExceptKept looks at roots alone, so the whole tree is kept.
void Runtime::KeepOnSceneLoad(GameObject& object) { object.transform().root().gameObject().m_keepOnSceneLoad = true; }

namespace {
// A snapshot: handlers of destroy and app events may add components to their own object.
std::vector<Component*> ComponentsOf(const GameObject& object) {
    std::vector<Component*> components;
    for (const auto& component : object.components()) components.push_back(component.get());
    return components;
}
}  // namespace

// Calls disable and destroy on every component of the tree, stops their routines and unlinks the tree.
void Runtime::TearDown(GameObject& object) {
    // An object can be reached through its own queue entry and again through its parent's; its
    // handlers must run once.
    if (std::exchange(object.m_tornDown, true)) return;
    // Worked out before any handler runs, so a handler that switches the object off does not cost
    // the later components their OnDisable.
    bool wasActive = object.m_activeSelf && (!object.transform().parent() ||
                                              object.transform().parent()->gameObject().activeInHierarchy());
    for (Component* component : ComponentsOf(object)) {
        if (component->m_awoken && component->m_enabled && wasActive && !object.m_isTemplate) component->OnDisable();
        StopRoutines(*component);
        // A delayed call left behind would reach a component that is about to be freed.
        m_delayedCalls.CancelAll(*component);
        if (component->m_awoken) component->OnDestroy();
    }
    // Copied because the handlers of the children may change the child list.
    std::vector<Transform*> children = object.transform().children();
    for (Transform* child : children) TearDown(child->gameObject());
}

void Runtime::ProcessDestroys() {
    // Destroy handlers may queue more objects and components, which the next pass takes.
    while (!m_destroyQueue.empty() || !m_componentDestroyQueue.empty()) {
        std::vector<Component*> components = std::move(m_componentDestroyQueue);
        m_componentDestroyQueue.clear();
        for (Component* component : components) {
            GameObject& owner = component->gameObject();
            if (owner.m_destroyPending) continue;  // goes with its object
            if (component->m_awoken && component->m_enabled && owner.activeInHierarchy()) component->OnDisable();
            StopRoutines(*component);
            m_delayedCalls.CancelAll(*component);
            if (component->m_awoken) component->OnDestroy();
        }
        std::vector<GameObject*> objects = std::move(m_destroyQueue);
        m_destroyQueue.clear();
        for (GameObject* object : objects) TearDown(*object);
        // Detached after all teardown, so the handlers still find their parents and children in
        // place.
        for (GameObject* object : objects) object->transform().DetachFromParent();

        auto gone = [](Component* c) { return c->m_destroyPending; };
        // The walk lists and the start queue hold plain pointers, so they let go of the destroyed
        // components before the memory is freed below.
        m_updaters.EraseDestroyed();
        m_fixedUpdaters.EraseDestroyed();
        m_lateUpdaters.EraseDestroyed();
        m_endOfFrameSteps.EraseDestroyed();
        std::erase_if(m_startQueue, gone);
        for (Component* component : components) {
            GameObject& owner = component->gameObject();
            // A handler in this pass may have destroyed the owner too; the component is then freed
            // with it.
            if (owner.m_destroyPending) continue;
            std::erase_if(owner.m_components, [&](const auto& c) { return c.get() == component; });
        }
        // An object destroyed from a destroy handler is torn down in the next pass; only then may it go.
        std::erase_if(m_objects, [](const auto& object) { return object->m_destroyPending && object->m_tornDown; });
    }
}

void Runtime::DestroyAllExceptKept() {
    // Roots are enough, since Destroy marks the children. It also leaves m_objects unchanged, so
    // the loop can call it directly.
    for (auto& object : m_objects)
        if (!object->transform().parent() && !object->m_keepOnSceneLoad) Destroy(*object, 0.0f);
    ProcessDestroys();
}

void Runtime::RegisterScene(int index, std::function<void()> builder) { m_sceneBuilders[index] = std::move(builder); }

// Carried out at the end of the frame; of several requests in one frame the last wins, and a
// negative index means none.
void Runtime::RequestSceneLoad(int index) { m_requestedScene = index; }

void Runtime::LoadSceneNow(int index) {
    // Looked up before anything is destroyed, so an unknown index leaves the present scene
    // running.
    auto builder = m_sceneBuilders.find(index);
    if (builder == m_sceneBuilders.end()) {
        Log::Error("Scene " + std::to_string(index) + " has no builder");
        return;
    }
    DestroyAllExceptKept();
    // Set before building, so that components waking in the new scene already see its index.
    m_activeScene = index;
    builder->second();
}

void Runtime::SendApplicationPause(bool paused) {
    m_paused = paused;
    // LiveObjects returns a snapshot, so handlers may create objects during the loop; those do not
    // get this event.
    for (GameObject* object : LiveObjects())
        if (object->activeInHierarchy())
            for (Component* component : ComponentsOf(*object))
                if (component->m_awoken && component->m_enabled && !component->m_destroyPending)
                    component->OnApplicationPause(paused);
}

void Runtime::SendApplicationFocus(bool focused) {
    for (GameObject* object : LiveObjects())
        if (object->activeInHierarchy())
            for (Component* component : ComponentsOf(*object))
                if (component->m_awoken && component->m_enabled && !component->m_destroyPending)
                    component->OnApplicationFocus(focused);
}

void Runtime::SendApplicationQuit() {
    // Unlike pause and focus, quitting also reaches disabled components and inactive objects,
    // provided they have been awake.
    for (GameObject* object : LiveObjects())
        for (Component* component : ComponentsOf(*object))
            if (component->m_awoken && !component->m_destroyPending) component->OnApplicationQuit();
}

}  // namespace Cubrix
