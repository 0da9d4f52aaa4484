#pragma once
// Sits on a moving object (the player). Once per frame it finds the voxel the object occupies and
// sends that block's behaviour an enter event when the voxel changed since the last frame, or a
// stay event when it did not. Blocks without a collider raise nothing unless they are water.

#include <optional>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "world/Index.h"

namespace Cubrix {

class Chunk;

class ColliderEventsSender : public Component {
public:
    std::optional<Index> LastIndex;  // the voxel occupied in the previous frame
    Ref<Chunk> LastChunk;
    Ref<GameObject> voxelObject;  // template of the block occupied now
    glm::vec3 pos{0.0f};          // the sampled point
    float height = 0.0f;          // how far above the origin the voxel is sampled; set by the scene

    void Update() override;
};

}  // namespace Cubrix
