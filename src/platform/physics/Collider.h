#pragma once
// A collision volume on a scene object. It joins the physics world while it is enabled on an active
// live object, follows the object's transform (scale included) and leaves when disabled or destroyed.
// A trigger reports overlaps instead of blocking movers.

#include <memory>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/render/Mesh.h"

namespace Cubrix {

struct CollisionMesh;
struct PhysicsBody;

// What a collider is made of, in its object's local space; the world builds its shape from this.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, Mesh };
    Kind kind = Kind::Box;
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;  // capsule axis: 0 x, 1 y, 2 z
    std::shared_ptr<const CollisionMesh> mesh;

    bool operator==(const ColliderShape&) const = default;
};

class Collider : public Component {
public:
    bool isTrigger = false;

    Collider() = default;
    Collider(const Collider& other);
    ~Collider() override;

    // World-space box around the collider as the world last saw it; empty at the object's position
    // while the collider is not in the world.
    Bounds bounds() const;
    GameObject& attachedObject() const { return gameObject(); }

    virtual ColliderShape shape() const = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // World bookkeeping.
    PhysicsBody* body() const { return m_body; }

protected:
    // A shape field was set: the world rebuilds the shape now, so no sync has to look for changes.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    PhysicsBody* m_body = nullptr;
};

}  // namespace Cubrix
