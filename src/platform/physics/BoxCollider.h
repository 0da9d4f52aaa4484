/*
 * Holds a box's centre and size and returns them by value as a ColliderShape of kind Box. Both
 * setters store first and then call ShapeChanged(), so code run by that call already gets the new
 * numbers from shape().
 */
#pragma once
// A box of `size` around `center`, in its object's local space.

#include "platform/physics/Collider.h"

namespace Cubrix {

class BoxCollider : public Collider {
public:
    glm::vec3 center() const { return m_center; }
    glm::vec3 size() const { return m_size; }
    void SetCenter(glm::vec3 center) {
        m_center = center;
        ShapeChanged();
    }
    void SetSize(glm::vec3 size) {
        m_size = size;
        ShapeChanged();
    }

    ColliderShape shape() const override {
        ColliderShape s;
        s.kind = ColliderShape::Kind::Box;
        s.center = m_center;
        s.size = m_size;
        return s;
    }

private:
    glm::vec3 m_center{0.0f};
    glm::vec3 m_size{1.0f};
};

}  // namespace Cubrix
