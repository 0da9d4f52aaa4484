#pragma once
// The capsule mover: an upright capsule that moves only when told to, sliding along what it meets.
// Move() collides with colliders whose layer collides with the mover's layer, climbs steps up to
// `stepOffset`, treats slopes steeper than `slopeLimit` as walls and keeps `skinWidth` of space
// between itself and what it touches. The object's transform is read at the start of each move and
// written at its end, so setting the position moves the mover too.

#include <glm/glm.hpp>

#include "platform/physics/Collider.h"

namespace Cubrix {

enum CollisionFlags : int { None = 0, Sides = 1, Above = 2, Below = 4 };

class CharacterController : public Collider {
public:
    float height = 2.0f;
    float radius = 0.5f;
    float skinWidth = 0.08f;
    float stepOffset = 0.3f;
    float slopeLimit = 45.0f;  // degrees
    glm::vec3 center{0.0f};
    // When false, other movers pass through this one and queries do not find it; its own moves
    // still collide.
    bool detectCollisions = true;

    // Moves by `motion` (world units, not per second) and returns the CollisionFlags bits it met.
    // A disabled mover does not move and returns None.
    int Move(glm::vec3 motion);
    bool isGrounded() const { return (m_flags & Below) != 0; }
    int collisionFlags() const { return m_flags; }
    // Displacement of the last move divided by its frame time.
    glm::vec3 velocity() const { return m_velocity; }

    ColliderShape shape() const override;

private:
    struct Capsule;
    struct Pass;
    Capsule WorldCapsule() const;
    Pass Slide(const Capsule& capsule, glm::vec3 start, glm::vec3 motion, int sweeps = 5) const;
    glm::vec3 Depenetrate(const Capsule& capsule, glm::vec3 position) const;
    bool WalkableBelow(const Capsule& capsule, glm::vec3 position) const;
    bool ProbeGround(const Capsule& capsule, glm::vec3 position) const;

    int m_flags = None;
    glm::vec3 m_velocity{0.0f};
};

}  // namespace Cubrix
