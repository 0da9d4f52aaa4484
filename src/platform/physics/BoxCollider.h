#pragma once
// A box of `size` around `center`, in its object's local space.

#include "platform/physics/Collider.h"

namespace Cubrix {

class BoxCollider : public Collider {
public:
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};

    ColliderShape shape() const override {
        ColliderShape s;
        s.kind = ColliderShape::Kind::Box;
        s.center = center;
        s.size = size;
        return s;
    }
};

}  // namespace Cubrix
