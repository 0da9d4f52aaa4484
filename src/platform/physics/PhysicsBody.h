#pragma once
// Inside the physics folder only: the Bullet side of colliders and collision meshes.
// Nothing outside src/platform/physics/ includes this header.

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include <btBulletCollisionCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/CellGrid.h"
#include "platform/physics/Collider.h"

namespace Cubrix {

class CharacterController;
class Transform;

// A mesh with a cell grid is queried on the grid; its triangle tree is made from the grid only when a
// query needs Bullet's own shape (a turned or scaled collider, a trigger or overlap test).
struct CollisionMesh {
    std::unique_ptr<CellGrid> grid;
    mutable std::vector<glm::vec3> vertices;
    mutable std::vector<uint32_t> triangles;
    mutable std::unique_ptr<btTriangleIndexVertexArray> arrays;
    mutable std::unique_ptr<btBvhTriangleMeshShape> shape;
    mutable std::once_flag treeOnce;

    // The triangle tree, made on first use for a mesh with a grid. Thread-safe.
    btBvhTriangleMeshShape* Tree() const;
};

// One collider as the world holds it, with the pose and shape it was last built from.
struct PhysicsBody {
    uint64_t id = 0;
    Collider* collider = nullptr;
    Transform* transform = nullptr;  // the collider's, kept for removal during destruction
    CharacterController* mover = nullptr;
    btCollisionObject object;
    std::unique_ptr<btCollisionShape> ownedShape;
    ColliderShape builtShape;
    glm::vec3 builtScale{1.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // of the object, for mesh face normals
    // Set while a mesh body is queried on its cell grid; Bullet then holds only a box round the grid,
    // and the mesh's space is the world's moved by `meshOrigin`, the object's position.
    const CellGrid* grid = nullptr;
    glm::vec3 meshOrigin{0.0f};
    uint64_t poseStamp = 0;
    bool inWorld = false;
};

inline PhysicsBody* BodyOf(const btCollisionObject* object) {
    return object ? static_cast<PhysicsBody*>(object->getUserPointer()) : nullptr;
}

inline btVector3 ToBt(glm::vec3 v) { return {v.x, v.y, v.z}; }
inline glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(glm::quat q) { return {q.x, q.y, q.z, q.w}; }

// A point in the mesh space of a body that is queried on its grid.
inline glm::vec3 GridSpace(const PhysicsBody& body, glm::vec3 world) { return world - body.meshOrigin; }
inline glm::vec3 FromGridSpace(const PhysicsBody& body, glm::vec3 local) { return local + body.meshOrigin; }

}  // namespace Cubrix
