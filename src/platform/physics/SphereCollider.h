#pragma once
// A sphere around `center`, in its object's local space; scaled by the largest axis of the object's scale.

#include "platform/physics/Collider.h"

namespace Cubrix {

class SphereCollider : public Collider {
public:
    glm::vec3 center() const { return m_center; }
    float radius() const { return m_radius; }
    void SetCenter(glm::vec3 center) {
        m_center = center;
        ShapeChanged();
    }
    void SetRadius(float radius) {
        m_radius = radius;
        ShapeChanged();
    }

    ColliderShape shape() const override {
        ColliderShape s;
        s.kind = ColliderShape::Kind::Sphere;
        s.center = m_center;
        s.radius = m_radius;
        return s;
    }

private:
    glm::vec3 m_center{0.0f};
    float m_radius = 0.5f;
};

}  // namespace Cubrix
