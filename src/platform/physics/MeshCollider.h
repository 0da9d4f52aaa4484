#pragma once
// A triangle-mesh collider. The collision mesh (with its search tree) may be built on a worker
// thread with BuildCollisionMesh and swapped in on the main thread with SetMesh.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/Collider.h"

namespace Cubrix {

// Opaque, immutable once built: safe to share between colliders and to hand across threads.
struct CollisionMesh;

// Thread-safe. Triangles name three vertex indices each; triangles with an index out of range and a
// trailing partial triangle are dropped. Returns null when no triangle is left.
std::shared_ptr<CollisionMesh> BuildCollisionMesh(std::vector<glm::vec3> vertices, std::vector<uint32_t> triangles);
// A copy of the cube template in a triangle list: its triangles start at index `firstIndex` and its
// corners are the template's moved by `cell`.
struct CubeCopy {
    size_t firstIndex;
    glm::ivec3 cell;
};

// Thread-safe. The same for a chunk's collider list, whose cubes are copies of the unit-box template
// (cubeVertices, cubeTriangles) placed at whole-numbered offsets: it is kept on a cell grid, which is
// far quicker to build than a triangle tree and answers the same. The copies are found in the list,
// or taken from `knownCopies` (in list order) when its writer says where they are. Other templates
// get a plain mesh.
std::shared_ptr<CollisionMesh> BuildCellCollisionMesh(const std::vector<glm::vec3>& vertices,
                                                      const std::vector<uint32_t>& triangles,
                                                      const std::vector<glm::vec3>& cubeVertices,
                                                      const std::vector<uint32_t>& cubeTriangles,
                                                      const std::vector<CubeCopy>* knownCopies = nullptr);
// Thread-safe. Copies of the cube template (cubeVertices, cubeTriangles) moved by each cell, as
// BuildCellCollisionMesh would keep them had their triangles been listed; null when there are none.
std::shared_ptr<CollisionMesh> BuildCubeCollisionMesh(const std::vector<glm::ivec3>& cells,
                                                      const std::vector<glm::vec3>& cubeVertices,
                                                      const std::vector<uint32_t>& cubeTriangles);
// The cube template's triangles moved by each cell, in one list.
void CubeTriangles(const std::vector<glm::ivec3>& cells, const std::vector<glm::vec3>& cubeVertices,
                   const std::vector<uint32_t>& cubeTriangles, std::vector<glm::vec3>& vertices,
                   std::vector<uint32_t>& triangles);
// Number of triangles a built mesh kept.
size_t TriangleCount(const CollisionMesh& mesh);
// Heap bytes a built mesh holds.
size_t MemoryBytes(const CollisionMesh& mesh);

class MeshCollider : public Collider {
public:
    // Main thread: swaps in a built mesh (null clears the collider).
    void SetMesh(std::shared_ptr<CollisionMesh> mesh);
    // Main thread: builds a mesh from these and swaps it in.
    void SetMesh(const std::vector<glm::vec3>& vertices, const std::vector<uint32_t>& triangles);
    const std::shared_ptr<CollisionMesh>& sharedMesh() const { return m_mesh; }

    ColliderShape shape() const override;

private:
    std::shared_ptr<CollisionMesh> m_mesh;
};

}  // namespace Cubrix
