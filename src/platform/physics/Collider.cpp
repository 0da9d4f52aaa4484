/*
 * Ties a collider to the physics world: enabling adds it, disabling or destroying removes it, and
 * bounds and shape changes go through the world in between.
 */
#include "platform/physics/Collider.h"

#include "platform/physics/PhysicsWorld.h"

namespace Cubrix {

// Leaves m_body null, so a copy never shares its source's body.
Collider::Collider(const Collider& other) : Component(other), isTrigger(other.isTrigger) {}

Collider::~Collider() {
    if (m_body)
        if (PhysicsWorld* world = PhysicsWorld::TryGet()) world->Remove(*this, false);
}

Bounds Collider::bounds() const {
    if (PhysicsWorld* world = PhysicsWorld::TryGet()) return world->BoundsOf(*this);
    glm::vec3 at = transform().position();
    return {at, at};
}

void Collider::ShapeChanged() {
    // Fields set while there is no body need no rebuild.
    if (!m_body) return;
    if (PhysicsWorld* world = PhysicsWorld::TryGet()) world->Refresh(*this);
}

void Collider::OnEnable() {
    // Template objects are not added.
    if (!gameObject().isTemplate()) PhysicsWorld::Get().Add(*this);
}

void Collider::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::TryGet()) world->Remove(*this);
}

void Collider::OnDestroy() {
    if (PhysicsWorld* world = PhysicsWorld::TryGet()) world->Remove(*this);
}

}  // namespace Cubrix
