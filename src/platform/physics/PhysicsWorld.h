#pragma once
// The collision world of the running game: one per runtime, made when the first collider joins and
// owned by the runtime, which ends it after the last object. It keeps every collider's shape and
// pose in step with its object, answers queries and, as a subsystem, delivers trigger events after
// each fixed step.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Subsystem.h"
#include "platform/physics/Physics.h"
#include "platform/render/Mesh.h"

namespace Cubrix {

class Collider;

// An upright capsule used by movers: cap radius and half the length of the straight part.
struct UprightCapsule {
    float radius = 0.5f;
    float halfSegment = 0.5f;
};

// What a capsule sweep met first.
struct SweepHit {
    float distance = 0.0f;            // travel along the motion until contact
    glm::vec3 point{0.0f};            // contact point
    glm::vec3 normal{0.0f};           // contact normal, facing the capsule
    glm::vec3 surfaceNormal{0.0f};    // normal of the face touched (the triangle of a mesh), facing the capsule
    Collider* collider = nullptr;
};

// Which volume an overlap query tests.
struct OverlapVolume {
    enum class Kind { Sphere, Box, Capsule };
    Kind kind = Kind::Sphere;
    glm::vec3 center{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 halfExtents{0.5f};
    float radius = 0.5f;
    float halfSegment = 0.0f;  // capsule: along the rotated y axis
};

class PhysicsWorld : public Subsystem {
public:
    // The world of the running runtime, made and registered on first use.
    static PhysicsWorld& Get();
    // Null until the running runtime has a world.
    static PhysicsWorld* TryGet();

    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    ~PhysicsWorld() override;

    void Add(Collider& collider);
    // With `notify`, exit events go out for the trigger pairs the collider was in, unless the other
    // side is being destroyed too.
    void Remove(Collider& collider, bool notify = true);
    // Rebuilds the shape of one collider now (a swapped mesh).
    void Refresh(Collider& collider);
    // Brings every collider whose object moved (or whose shape changed) up to date.
    void SyncTransforms();
    // The sync around a move: every collider when something other than a mover's own transform
    // changed since the last full sync, else the mover's collider alone. Movers sync themselves
    // after each move, so many movers in a frame cost one pass over the world, not one each.
    void SyncAroundMover(Collider& mover);
    Bounds BoundsOf(const Collider& collider) const;
    size_t colliderCount() const;

    bool Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance, uint32_t layerMask,
                 bool hitTriggers, const Collider* ignore = nullptr);
    std::vector<Collider*> Overlap(const OverlapVolume& volume, uint32_t layerMask, bool triggers);

    // For movers: the first solid collider (not a trigger, not `self`, on a layer in `layerMask`) that an
    // upright capsule centred at `from` meets when it travels by `motion`. Contacts that the motion
    // leaves behind do not count.
    std::optional<SweepHit> SweepCapsule(const Collider* self, uint32_t layerMask, const UprightCapsule& capsule,
                                         glm::vec3 from, glm::vec3 motion);
    // The push that gets the capsule out of its deepest overlap with solid colliders, if any.
    std::optional<glm::vec3> Penetration(const Collider* self, uint32_t layerMask, const UprightCapsule& capsule,
                                         glm::vec3 at);

    void FixedStep(float seconds) override;

private:
    struct Impl;
    PhysicsWorld();

    std::unique_ptr<Impl> m;
};

}  // namespace Cubrix
