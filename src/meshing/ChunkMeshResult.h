#pragma once
// One finished chunk build, waiting for the main thread to apply it. Triangle lists hold three
// indices per triangle into their vertex list; render list i belongs to material i of the chunk.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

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
    std::vector<glm::vec3> NoCollideVertices;
    std::vector<uint32_t> NoCollideFaces;
    int32_t NoCollideFaceCount = 0;

    // Collision shapes built from the two collider sets on the worker, so the main thread only swaps them in.
    std::shared_ptr<CollisionMesh> SolidShape;
    std::shared_ptr<CollisionMesh> NoCollideShape;
};

}  // namespace Cubrix
