#include "platform/physics/TriggerEvents.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace Cubrix {

void TriggerEvents::Step(const std::vector<Contact>& contacts) {
    std::map<Key, Pair> touching;
    for (const Contact& contact : contacts) {
        Key key = std::minmax(contact.idA, contact.idB);
        touching.emplace(key, Pair{contact.a, contact.b});
    }
    struct Event {
        Kind kind;
        Pair pair;
    };
    std::vector<Event> events;
    for (const auto& [key, pair] : touching) events.push_back({m_pairs.contains(key) ? Kind::Stay : Kind::Enter, pair});
    for (const auto& [key, pair] : m_pairs)
        if (!touching.contains(key)) events.push_back({Kind::Exit, pair});
    m_pairs = std::move(touching);

    // Callbacks may disable or move colliders; a collider that left the world hears nothing more.
    for (const Event& event : events) {
        Collider* a = event.pair.a.get();
        Collider* b = event.pair.b.get();
        if (!a || !b || !a->body() || !b->body()) continue;
        Deliver(event.kind, a->gameObject(), *b, false);
        if (a->body() && b->body()) Deliver(event.kind, b->gameObject(), *a, false);
    }
}

void TriggerEvents::Forget(uint64_t id, Collider& collider, bool notify) {
    std::vector<Ref<Collider>> others;
    for (auto it = m_pairs.begin(); it != m_pairs.end();) {
        if (it->first.first == id || it->first.second == id) {
            others.push_back(it->second.a.get() == &collider ? it->second.b : it->second.a);
            it = m_pairs.erase(it);
        } else {
            ++it;
        }
    }
    if (!notify) return;
    // A ladder or coin that disappears under the player must still end the contact, or the other
    // side would count it as touching for good.
    for (const Ref<Collider>& other : others) {
        if (!other || other->gameObject().destroyPending()) continue;
        Deliver(Kind::Exit, other->gameObject(), collider, false);
        if (other) Deliver(Kind::Exit, collider.gameObject(), *other, true);
    }
}

void TriggerEvents::Deliver(Kind kind, GameObject& receiver, Collider& other, bool leaving) {
    // A leaving collider's own object may already be inactive or on its way out; it still hears the exit.
    if (!leaving && (receiver.destroyPending() || !receiver.activeInHierarchy())) return;
    std::vector<Ref<Component>> components;
    for (const auto& component : receiver.components()) components.emplace_back(component.get());
    for (const Ref<Component>& handle : components) {
        Component* component = handle.get();
        if (!component || !component->awoken()) continue;
        if (!leaving && (component->destroyPending() || !component->enabled())) continue;
        switch (kind) {
            case Kind::Enter: component->OnTriggerEnter(other); break;
            case Kind::Stay: component->OnTriggerStay(other); break;
            case Kind::Exit: component->OnTriggerExit(other); break;
        }
    }
}

}  // namespace Cubrix
