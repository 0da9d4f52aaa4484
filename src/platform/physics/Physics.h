#pragma once
// Queries against the physics world: the nearest hit along a ray and the colliders that overlap a
// volume, each filtered by a layer mask (bit i = layer i). Triggers are left out unless asked for.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Cubrix {

class Collider;
class Transform;

struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr;
    Transform* transform = nullptr;
};

class Physics {
public:
    // Nearest hit within maxDistance; false (and `hit` untouched) when nothing is hit or the
    // direction is zero. Mesh faces are hit from either side, with the normal facing the ray.
    static bool Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance,
                        uint32_t layerMask = 0xFFFFFFFFu, bool hitTriggers = false);
    static std::vector<Collider*> OverlapSphere(glm::vec3 center, float radius, uint32_t layerMask = ~0u,
                                                bool triggers = false);
    static std::vector<Collider*> OverlapBox(glm::vec3 center, glm::vec3 halfExtents, glm::quat rotation,
                                             uint32_t layerMask = ~0u, bool triggers = false);
    // A capsule whose cap centres are p0 and p1.
    static std::vector<Collider*> OverlapCapsule(glm::vec3 p0, glm::vec3 p1, float radius, uint32_t layerMask = ~0u,
                                                 bool triggers = false);
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    // For game code that applies its own gravity (movers have none of their own).
    static glm::vec3 gravity;
};

}  // namespace Cubrix
