/*
 * Static entry points that pass queries on to the physics world. Each overlap call describes its
 * volume in an OverlapVolume and lets the world do the search. A query does not create a world:
 * without one, a ray hits nothing and an overlap returns an empty list. The layer calls go to the
 * Layers table and need no world.
 */
#include "platform/physics/Physics.h"

#include "platform/core/Layers.h"
#include "platform/physics/PhysicsWorld.h"

namespace Cubrix {

glm::vec3 Physics::gravity{0.0f, -9.81f, 0.0f};

bool Physics::Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance, uint32_t layerMask,
                      bool hitTriggers) {
    PhysicsWorld* world = PhysicsWorld::TryGet();
    // Without a world the call stops at the first test and leaves hit as it was.
    return world && world->Raycast(origin, direction, hit, maxDistance, layerMask, hitTriggers);
}

std::vector<Collider*> Physics::OverlapSphere(glm::vec3 center, float radius, uint32_t layerMask, bool triggers) {
    PhysicsWorld* world = PhysicsWorld::TryGet();
    if (!world) return {};
    OverlapVolume volume;
    volume.kind = OverlapVolume::Kind::Sphere;
    volume.center = center;
    volume.radius = radius;
    return world->Overlap(volume, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapBox(glm::vec3 center, glm::vec3 halfExtents, glm::quat rotation,
                                           uint32_t layerMask, bool triggers) {
    PhysicsWorld* world = PhysicsWorld::TryGet();
    if (!world) return {};
    OverlapVolume volume;
    volume.kind = OverlapVolume::Kind::Box;
    volume.center = center;
    volume.rotation = rotation;
    volume.halfExtents = halfExtents;
    return world->Overlap(volume, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapCapsule(glm::vec3 p0, glm::vec3 p1, float radius, uint32_t layerMask,
                                               bool triggers) {
    PhysicsWorld* world = PhysicsWorld::TryGet();
    if (!world) return {};
    OverlapVolume volume;
    volume.kind = OverlapVolume::Kind::Capsule;
    volume.center = (p0 + p1) * 0.5f;
    volume.radius = radius;
    glm::vec3 axis = p1 - p0;
    // The half segment leaves out the round caps: ends at y 0 and 4 with radius 1 give centre 2
    // and half segment 2, a capsule from -1 to 5. When both ends coincide the rotation keeps its
    // default, since dividing by a zero length would give no valid axis.
    float length = glm::length(axis);
    volume.halfSegment = length * 0.5f;
    // Bullet's capsule runs along y; turn y onto the capsule's axis.
    if (length > 1e-6f) volume.rotation = glm::quat(glm::vec3(0, 1, 0), axis / length);
    return world->Overlap(volume, layerMask, triggers);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) { Layers::IgnoreCollision(layerA, layerB, ignore); }

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) { return Layers::GetIgnoreCollision(layerA, layerB); }

}  // namespace Cubrix
