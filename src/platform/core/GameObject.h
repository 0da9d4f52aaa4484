#pragma once
// A scene object: name, tag, layer, active flag, a transform and its components.
// Live objects belong to the runtime; templates are object trees that are not live and are copied.

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace Cubrix {

class GameObject : public Object {
public:
    // A new live object in the loaded scene, awake at once.
    static GameObject& Create(std::string name = "GameObject");
    // A new template: not live, never updated, found only through references; copied by Instantiate.
    static GameObject& CreateTemplate(std::string name);
    // The first live, active object with this name, or null.
    static GameObject* Find(std::string_view name);

    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject() override;

    const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::string& tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_tag == tag; }
    int layer() const { return m_layer; }
    void SetLayer(int layer) { m_layer = layer; }

    Transform& transform() { return m_transform; }
    const Transform& transform() const { return m_transform; }

    bool activeSelf() const { return m_activeSelf; }
    // Kept up to date as objects are switched and moved between parents, since every frame asks it
    // of every component it calls.
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool active);
    bool isTemplate() const { return m_isTemplate; }
    bool destroyPending() const { return m_destroyPending; }
    bool isLive() const { return !m_isTemplate && !m_destroyPending; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

    // Runtime bookkeeping.
    void HierarchyActivityChanged(bool wasActiveInHierarchy);
    // Recomputes the kept activity from the own flag and the parent's, for this object and below.
    void RefreshActiveInHierarchy();
    Component* CloneComponent(const Component& source);

private:
    friend class Runtime;
    GameObject(std::string name, bool isTemplate);
    void AttachComponent(std::unique_ptr<Component> component, Component::Hooks hooks,
                         std::unique_ptr<Component> (*clone)(const Component&));

    std::string m_name;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;
    bool m_isTemplate = false;
    bool m_destroyPending = false;
    bool m_keepOnSceneLoad = false;
    bool m_tornDown = false;
    Transform m_transform;
    std::vector<std::unique_ptr<Component>> m_components;
};

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& added = *component;
    std::unique_ptr<Component> (*clone)(const Component&) = nullptr;
    if constexpr (std::is_copy_constructible_v<T>) {
        clone = [](const Component& source) -> std::unique_ptr<Component> {
            return std::make_unique<T>(static_cast<const T&>(source));
        };
    }
    AttachComponent(std::move(component), HooksOf<T>(), clone);
    return added;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& component : m_components)
        if (!component->destroyPending())
            if (auto* typed = dynamic_cast<T*>(component.get())) return typed;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> result;
    for (const auto& component : m_components)
        if (!component->destroyPending())
            if (auto* typed = dynamic_cast<T*>(component.get())) result.push_back(typed);
    return result;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !m_isTemplate && !activeInHierarchy()) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (Transform* child : m_transform.children())
        if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> result;
    if (!includeInactive && !m_isTemplate && !activeInHierarchy()) return result;
    for (T* own : GetComponents<T>()) result.push_back(own);
    for (Transform* child : m_transform.children())
        for (T* found : child->gameObject().GetComponentsInChildren<T>(includeInactive)) result.push_back(found);
    return result;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = &m_transform; t; t = t->parent())
        if (T* found = t->gameObject().GetComponent<T>()) return found;
    return nullptr;
}

// Inline: the frame asks it of every component it calls.
inline bool Component::isActiveAndEnabled() const { return m_enabled && m_gameObject->activeInHierarchy(); }

template <class T>
T* Component::GetComponent() const {
    return m_gameObject->GetComponent<T>();
}

template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return m_gameObject->GetComponentInChildren<T>(includeInactive);
}

// Copies an object tree (a template or a live object) into the scene as live objects.
// References inside the tree point into the copy.
GameObject& Instantiate(const GameObject& original);
GameObject& Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays = false);
GameObject& Instantiate(const GameObject& original, glm::vec3 position, glm::quat rotation,
                        Transform* parent = nullptr);

// Takes effect at the end of the frame (or after `delay` seconds); children go with their parent.
void Destroy(GameObject* object, float delay = 0.0f);
void Destroy(Component* component);
// Keeps a root object alive across scene loads.
void DontDestroyOnLoad(GameObject& object);

}  // namespace Cubrix
