#pragma once
// A sphere around `center`, in its object's local space; scaled by the largest axis of the object's scale.

#include "platform/physics/Collider.h"

namespace Cubrix {

class SphereCollider : public Collider {
public:
    glm::vec3 center{0.0f};
    float radius = 0.5f;

    ColliderShape shape() const override {
        ColliderShape s;
        s.kind = ColliderShape::Kind::Sphere;
        s.center = center;
        s.radius = radius;
        return s;
    }
};

}  // namespace Cubrix
