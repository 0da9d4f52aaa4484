#pragma once
// Inside the physics folder only: the Bullet side of colliders and collision meshes.
// Nothing outside src/platform/physics/ includes this header.

#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletCollisionCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/Collider.h"

namespace Cubrix {

class CharacterController;

struct CollisionMesh {
    std::vector<glm::vec3> vertices;
    std::vector<uint32_t> triangles;
    std::unique_ptr<btTriangleIndexVertexArray> arrays;
    std::unique_ptr<btBvhTriangleMeshShape> shape;
};

// One collider as the world holds it, with the pose and shape it was last built from.
struct PhysicsBody {
    uint64_t id = 0;
    Collider* collider = nullptr;
    CharacterController* mover = nullptr;
    btCollisionObject object;
    std::unique_ptr<btCollisionShape> ownedShape;
    ColliderShape builtShape;
    glm::vec3 builtScale{1.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // of the object, for mesh face normals
    uint64_t poseStamp = 0;
    bool inWorld = false;
};

inline PhysicsBody* BodyOf(const btCollisionObject* object) {
    return object ? static_cast<PhysicsBody*>(object->getUserPointer()) : nullptr;
}

inline btVector3 ToBt(glm::vec3 v) { return {v.x, v.y, v.z}; }
inline glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(glm::quat q) { return {q.x, q.y, q.z, q.w}; }

}  // namespace Cubrix
