#pragma once
// A capsule around `center` along local axis `direction` (0 x, 1 y, 2 z); `height` includes both caps.

#include "platform/physics/Collider.h"

namespace Cubrix {

class CapsuleCollider : public Collider {
public:
    glm::vec3 center{0.0f};
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    ColliderShape shape() const override {
        ColliderShape s;
        s.kind = ColliderShape::Kind::Capsule;
        s.center = center;
        s.radius = radius;
        s.height = height;
        s.direction = direction;
        return s;
    }
};

}  // namespace Cubrix
