#pragma once
// What a chunk asks of the component that turns its voxels into a mesh (meshing/ChunkMeshCreator,
// which builds on the world): the chunk requests rebuilds and drops the built pieces, and knows
// nothing of how they are made.

#include "platform/core/Component.h"

namespace Cubrix {

class ChunkMesher : public Component {
public:
    // Requests a new mesh of the chunk's current voxels.
    virtual void RebuildMesh() = 0;
    // Destroys the built pieces (colliders and extra parts) with the chunk.
    virtual void ClearChilds() = 0;
};

}  // namespace Cubrix
