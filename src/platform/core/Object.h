#pragma once
// Base of every scene object and component, and the handle that game code keeps to them.
// A handle to a destroyed object reads as empty; it never dangles.

#include <memory>
#include <string>

namespace Cubrix {

class Object;

// Shared between an object and every handle to it; cleared when the object dies.
struct ObjectSlot {
    Object* object = nullptr;
};

class Object {
public:
    Object() : m_slot(std::make_shared<ObjectSlot>(ObjectSlot{this})) {}
    Object(const Object&) : Object() {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() { m_slot->object = nullptr; }

    const std::shared_ptr<ObjectSlot>& slot() const { return m_slot; }

private:
    std::shared_ptr<ObjectSlot> m_slot;
};

namespace detail {
// Template copies rewrite handles that point into the template so they point into the copy.
void RegisterRefForRemap(void* ref, std::shared_ptr<ObjectSlot>* slot);
void UnregisterRefForRemap(void* ref);
bool RemapActive();
}  // namespace detail

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : m_slot(object ? static_cast<const Object*>(object)->slot() : nullptr) {}
    Ref(T& object) : Ref(&object) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    Ref(const Ref& other) : m_slot(other.m_slot) {
        if (detail::RemapActive()) detail::RegisterRefForRemap(this, &m_slot);
    }
    Ref& operator=(const Ref& other) {
        m_slot = other.m_slot;
        return *this;
    }
    Ref(Ref&& other) noexcept : m_slot(std::move(other.m_slot)) {}
    Ref& operator=(Ref&& other) noexcept {
        m_slot = std::move(other.m_slot);
        return *this;
    }
    ~Ref() {
        if (detail::RemapActive()) detail::UnregisterRefForRemap(this);
    }

    T* get() const { return m_slot && m_slot->object ? static_cast<T*>(m_slot->object) : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    void reset() { m_slot.reset(); }

private:
    std::shared_ptr<ObjectSlot> m_slot;
};

}  // namespace Cubrix
