#include "meshing/ChunkMeshCreator.h"

namespace Cubrix {

// Geometry building and the worker hand-back arrive with the mesh builder; until then a rebuild
// request leaves the chunk without a mesh.
void ChunkMeshCreator::RebuildMesh() {}

void ChunkMeshCreator::ClearChilds() {}

}  // namespace Cubrix
