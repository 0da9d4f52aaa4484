/*
 * Keeps a scene object's cached activity in step with its parents, attaches and copies its
 * components, and passes creation, search, copying and destruction to the current runtime. A
 * switch of the active flag first refreshes the cache down the tree, then tells the runtime if the
 * object's effective state changed. Templates go through the same code, but the runtime hears
 * nothing of their activity or components.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace Cubrix {

GameObject::GameObject(std::string name, bool isTemplate)
    : m_name(std::move(name)), m_isTemplate(isTemplate), m_transform(*this) {}

GameObject::~GameObject() {
    // Children are owned by the runtime, not by their parent; unlink them so none points here.
    for (Transform* child : m_transform.m_children) {
        // The loop walks m_children itself, so the child's link is cleared directly and the list
        // stays unchanged.
        child->m_parent = nullptr;
        child->Touch();
        // Without a parent the child's activity rests on its own flag alone, so one that was
        // inactive only through this object becomes active in the cache.
        child->gameObject().RefreshActiveInHierarchy();
    }
    m_transform.DetachFromParent();
}

GameObject& GameObject::Create(std::string name) { return Runtime::Current().CreateObject(std::move(name), false); }

GameObject& GameObject::CreateTemplate(std::string name) {
    return Runtime::Current().CreateObject(std::move(name), true);
}

GameObject* GameObject::Find(std::string_view name) { return Runtime::Current().Find(name); }

void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = m_transform.parent();
    const bool now = m_activeSelf && (!parent || parent->gameObject().m_activeInHierarchy);
    // Children depend on this object only through the cached value, so if it is unchanged the walk
    // can stop here.
    if (now == m_activeInHierarchy) return;
    m_activeInHierarchy = now;
    for (Transform* child : m_transform.children()) child->gameObject().RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool active) {
    if (m_activeSelf == active) return;
    // Read before the refresh overwrites the cached value. Switching on a child of an inactive
    // parent gives false before and after, so the runtime is not told.
    bool was = activeInHierarchy();
    m_activeSelf = active;
    RefreshActiveInHierarchy();
    HierarchyActivityChanged(was);
}

void GameObject::HierarchyActivityChanged(bool wasActiveInHierarchy) {
    if (m_isTemplate || m_destroyPending) return;
    bool now = activeInHierarchy();
    if (now != wasActiveInHierarchy) Runtime::Current().ActivityChanged(*this, now);
}

void GameObject::AttachComponent(std::unique_ptr<Component> component, Component::Hooks hooks,
                                 std::unique_ptr<Component> (*clone)(const Component&)) {
    component->m_gameObject = this;
    component->m_hooks = hooks;
    component->m_clone = clone;
    // Added to an object on its way out (from OnDisable or OnDestroy): it goes with the object.
    component->m_destroyPending = m_destroyPending;
    // The reference is taken before the move empties the pointer; the component itself stays at
    // the same address. The runtime is told last, when the owner, hooks and list entry are in
    // place.
    Component& attached = *component;
    m_components.push_back(std::move(component));
    if (!m_isTemplate) Runtime::Current().ComponentAttached(attached);
}

Component* GameObject::CloneComponent(const Component& source) {
    // AddComponent leaves the clone function null for types without a copy constructor.
    if (!source.m_clone) {
        Log::Error("A component of " + source.name() + " cannot be copied; the copy goes without it");
        return nullptr;
    }
    std::unique_ptr<Component> copy = source.m_clone(source);
    Component* raw = copy.get();
    // Hooks and clone function are handed on because only the base type is known here; with them
    // the copy can itself be copied later.
    AttachComponent(std::move(copy), source.m_hooks, source.m_clone);
    return raw;
}

GameObject& Instantiate(const GameObject& original) {
    return Runtime::Current().Instantiate(original, nullptr, false, nullptr, nullptr);
}

GameObject& Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
    return Runtime::Current().Instantiate(original, parent, worldPositionStays, nullptr, nullptr);
}

GameObject& Instantiate(const GameObject& original, glm::vec3 position, glm::quat rotation, Transform* parent) {
    // The pointers refer to this call's own parameters, so they are valid only until it returns.
    // The other overloads pass null for both.
    return Runtime::Current().Instantiate(original, parent, false, &position, &rotation);
}

void Destroy(GameObject* object, float delay) {
    if (object) Runtime::Current().Destroy(*object, delay);
}

void Destroy(Component* component) {
    if (component) Runtime::Current().Destroy(*component);
}

void DontDestroyOnLoad(GameObject& object) { Runtime::Current().KeepOnSceneLoad(object); }

}  // namespace Cubrix
