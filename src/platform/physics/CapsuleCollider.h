/*
 * Holds the four numbers of a capsule and copies them unchecked into a ColliderShape of kind
 * Capsule. The setters store first and call ShapeChanged() second, so shape() is already up to
 * date during that call.
 */
#pragma once
// A capsule around `center` along local axis `direction` (0 x, 1 y, 2 z); `height` includes both caps.

#include "platform/physics/Collider.h"

namespace Cubrix {

class CapsuleCollider : public Collider {
public:
    glm::vec3 center() const { return m_center; }
    float radius() const { return m_radius; }
    float height() const { return m_height; }
    int direction() const { return m_direction; }
    void SetCenter(glm::vec3 center) {
        m_center = center;
        ShapeChanged();
    }
    void SetRadius(float radius) {
        m_radius = radius;
        ShapeChanged();
    }
    void SetHeight(float height) {
        m_height = height;
        ShapeChanged();
    }
    void SetDirection(int direction) {
        m_direction = direction;
        ShapeChanged();
    }

    ColliderShape shape() const override {
        ColliderShape s;
        s.kind = ColliderShape::Kind::Capsule;
        s.center = m_center;
        s.radius = m_radius;
        s.height = m_height;
        s.direction = m_direction;
        return s;
    }

private:
    glm::vec3 m_center{0.0f};
    float m_radius = 0.5f;
    // With the default radius of 0.5 the two cap centres lie 2 - 2 * 0.5 = 1 apart, along y.
    float m_height = 2.0f;
    int m_direction = 1;
};

}  // namespace Cubrix
