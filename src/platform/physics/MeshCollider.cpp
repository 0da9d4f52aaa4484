/*
 * Turns vertex and index lists into shared collision meshes, then hands them to colliders. A plain
 * mesh gets its Bullet triangle tree at once, while a mesh of template cubes is kept as a cell
 * grid and gets a tree only when Tree() is first called. Both grid builders fall back to the plain
 * one when the grid cannot be made. A mesh is filled before it is returned, and afterwards only
 * Tree() writes to it, behind a once flag.
 */
#include "platform/physics/MeshCollider.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"

namespace Cubrix {

namespace {
bool IsFinite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Bullet's compact tree packs the triangle number into 21 bits.
constexpr size_t kQuantizedTriangleLimit = (size_t{1} << 21) - 1;

// Bullet gets raw pointers into the mesh's two vectors, so both must hold their final content
// before this call and must not grow afterwards. The mesh itself lives on the heap, so passing its
// shared pointer around leaves those addresses valid.
void MakeTree(const CollisionMesh& mesh) {
    btIndexedMesh part;
    part.m_numTriangles = static_cast<int>(mesh.triangles.size() / 3);
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(mesh.triangles.data());
    part.m_triangleIndexStride = 3 * sizeof(uint32_t);
    part.m_numVertices = static_cast<int>(mesh.vertices.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(mesh.vertices.data());
    part.m_vertexStride = sizeof(glm::vec3);
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    mesh.arrays = std::make_unique<btTriangleIndexVertexArray>();
    mesh.arrays->addIndexedMesh(part, PHY_INTEGER);
    bool quantized = mesh.triangles.size() / 3 <= kQuantizedTriangleLimit;
    // The shape refers to `arrays` without owning it. CollisionMesh declares `arrays` before
    // `shape`, so the shape is destroyed first.
    mesh.shape = std::make_unique<btBvhTriangleMeshShape>(mesh.arrays.get(), quantized, true);
}

void WarnDropped(size_t dropped) {
    if (dropped > 0) Log::Warning("Collision mesh: dropped " + std::to_string(dropped) + " unusable triangle indices");
}
}  // namespace

btBvhTriangleMeshShape* CollisionMesh::Tree() const {
    std::call_once(treeOnce, [this] {
        // A plain mesh already has its shape here. Concurrent first callers wait in call_once
        // until the tree is complete, so none of them sees half-filled vectors.
        if (shape || !grid) return;
        grid->AllTriangles(vertices, triangles);
        MakeTree(*this);
    });
    return shape.get();
}

std::shared_ptr<CollisionMesh> BuildCollisionMesh(std::vector<glm::vec3> vertices, std::vector<uint32_t> triangles) {
    auto mesh = std::make_shared<CollisionMesh>();
    mesh->vertices = std::move(vertices);
    // The leftover indices count as dropped from the start: with 7 indices the loop handles those
    // at 0 and 3, and the seventh is the one dropped.
    size_t dropped = triangles.size() % 3;
    mesh->triangles.reserve(triangles.size() - dropped);
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        bool usable = true;
        // The range check stands before the vertex read, so a bad index is never used to look up a
        // vertex. One NaN or infinite corner would spoil the bounds of the tree.
        for (size_t k = 0; k < 3; ++k)
            usable = usable && triangles[i + k] < mesh->vertices.size() && IsFinite(mesh->vertices[triangles[i + k]]);
        if (!usable) {
            dropped += 3;
            continue;
        }
        // Unused and non-finite vertices stay in the vertex list, so the kept indices need no
        // renumbering.
        mesh->triangles.insert(mesh->triangles.end(), triangles.begin() + i, triangles.begin() + i + 3);
    }
    WarnDropped(dropped);
    if (mesh->triangles.empty()) return nullptr;
    MakeTree(*mesh);
    return mesh;
}

std::shared_ptr<CollisionMesh> BuildCellCollisionMesh(const std::vector<glm::vec3>& vertices,
                                                      const std::vector<uint32_t>& triangles,
                                                      const std::vector<glm::vec3>& cubeVertices,
                                                      const std::vector<uint32_t>& cubeTriangles,
                                                      const std::vector<CubeCopy>* knownCopies) {
    size_t dropped = 0;
    std::unique_ptr<CellGrid> grid = CellGrid::Build(vertices, triangles, cubeVertices, cubeTriangles, knownCopies, dropped);
    if (!grid) {
        // Not a unit-box template, or nothing usable: the plain mesh says which.
        return BuildCollisionMesh(vertices, triangles);
    }
    WarnDropped(dropped);
    auto mesh = std::make_shared<CollisionMesh>();
    mesh->grid = std::move(grid);
    return mesh;
}

std::shared_ptr<CollisionMesh> BuildCubeCollisionMesh(const std::vector<glm::ivec3>& cells,
                                                      const std::vector<glm::vec3>& cubeVertices,
                                                      const std::vector<uint32_t>& cubeTriangles) {
    std::unique_ptr<CellGrid> grid = CellGrid::BuildFromCells(cells, cubeVertices, cubeTriangles);
    if (!grid) {
        // Not a unit-box template (or no cells): the plain mesh of the copies says which.
        std::vector<glm::vec3> vertices;
        std::vector<uint32_t> triangles;
        CubeTriangles(cells, cubeVertices, cubeTriangles, vertices, triangles);
        return BuildCollisionMesh(std::move(vertices), std::move(triangles));
    }
    auto mesh = std::make_shared<CollisionMesh>();
    mesh->grid = std::move(grid);
    return mesh;
}

void CubeTriangles(const std::vector<glm::ivec3>& cells, const std::vector<glm::vec3>& cubeVertices,
                   const std::vector<uint32_t>& cubeTriangles, std::vector<glm::vec3>& vertices,
                   std::vector<uint32_t>& triangles) {
    vertices.reserve(vertices.size() + cells.size() * cubeVertices.size());
    triangles.reserve(triangles.size() + cells.size() * cubeTriangles.size());
    for (glm::ivec3 cell : cells) {
        // The lists are appended to, so indices shift by what is already there. With an empty list
        // and 8 template corners, the second cell starts at 8 and template index 3 becomes 11.
        const auto base = static_cast<uint32_t>(vertices.size());
        for (glm::vec3 corner : cubeVertices) vertices.push_back(corner + glm::vec3(cell));
        for (uint32_t t : cubeTriangles) triangles.push_back(t + base);
    }
}

size_t TriangleCount(const CollisionMesh& mesh) {
    // The grid is asked first because a grid mesh's own triangle list stays empty until Tree() has
    // run.
    return mesh.grid ? mesh.grid->triangleCount() : mesh.triangles.size() / 3;
}

size_t MemoryBytes(const CollisionMesh& mesh) {
    size_t bytes = sizeof(mesh) + mesh.vertices.capacity() * sizeof(glm::vec3) + mesh.triangles.capacity() * sizeof(uint32_t);
    if (mesh.grid) bytes += mesh.grid->memoryBytes();
    if (mesh.shape) {
        const btOptimizedBvh* tree = mesh.shape->getOptimizedBvh();
        bytes += sizeof(btBvhTriangleMeshShape) + sizeof(btTriangleIndexVertexArray);
        if (tree) bytes += tree->calculateSerializeBufferSize();
    }
    return bytes;
}

void MeshCollider::SetMesh(std::shared_ptr<CollisionMesh> mesh) {
    // The new mesh is stored before Refresh, which reads it back through shape(). The body's built
    // shape still holds the old mesh until Bullet's object has left the world.
    m_mesh = std::move(mesh);
    if (PhysicsWorld* world = PhysicsWorld::TryGet()) world->Refresh(*this);
}

void MeshCollider::SetMesh(const std::vector<glm::vec3>& vertices, const std::vector<uint32_t>& triangles) {
    SetMesh(BuildCollisionMesh(vertices, triangles));
}

ColliderShape MeshCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Mesh;
    s.mesh = m_mesh;
    return s;
}

}  // namespace Cubrix
