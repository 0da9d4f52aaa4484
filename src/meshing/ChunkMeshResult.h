#pragma once
// One finished chunk build, waiting for the main thread to apply it. Triangle lists hold three
// indices per triangle into their vertex list; render list i belongs to material i of the chunk.
// The no-collide volumes (water, plants) feed only their collision grid, so they are kept as the
// cells of their unit cubes, not as triangles.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/ext/vector_int3.hpp>

namespace Cubrix {

struct CollisionMesh;

struct ChunkMeshResult {
    std::vector<glm::vec3> Vertices;
    std::vector<std::vector<uint32_t>> Faces;
    std::vector<glm::vec2> UVs;
    int32_t FaceCount = 0;
    std::vector<glm::vec3> SolidColliderVertices;
    std::vector<uint32_t> SolidColliderFaces;
    int32_t SolidFaceCount = 0;
    std::vector<glm::ivec3> NoCollideCubes;

    // Collision shapes built from the two collider sets on the worker, so the main thread only swaps them in.
    std::shared_ptr<CollisionMesh> SolidShape;
    std::shared_ptr<CollisionMesh> NoCollideShape;
};

}  // namespace Cubrix
