#pragma once
// Builds a chunk's render and collider meshes on a thread-pool worker and applies them on the
// main thread. The chunk asks for a rebuild and, when it is destroyed, clears the collider copies.

#include "platform/core/Component.h"

namespace Cubrix {

class ChunkMeshCreator : public Component {
public:
    // Main thread: request a new mesh for the chunk on the same object.
    void RebuildMesh();
    // Main thread: destroy the chunk's no-collide collider copies.
    void ClearChilds();
};

}  // namespace Cubrix
