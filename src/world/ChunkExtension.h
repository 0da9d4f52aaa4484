#pragma once
// Marks a chunk's no-collide collider object; a raycast hit on it counts as a hit on m_parent's chunk.

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace Cubrix {

class ChunkExtension : public Component {
public:
    Ref<Transform> m_parent;

    // Without a renderer the object is only a collider: it goes on the no-collide layer.
    void Awake() override;
};

}  // namespace Cubrix
