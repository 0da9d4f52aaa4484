/*
 * Builds geometry by appending quads to submesh 0, four vertices and six indices at a time. Square
 * adds one quad and Cube six turned ones. Both compute the normals last, once the triangles are in
 * place.
 */
#pragma once
// Small meshes for render tests: a square facing -z and a cube, clockwise seen from outside.

#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "platform/render/Mesh.h"

namespace Cubrix::test {

// A square of edge 2*half in the x-y plane at depth z, seen from -z.
inline void AddSquare(Mesh& mesh, float half, glm::quat turn = glm::quat(1, 0, 0, 0), float z = 0.0f) {
    // Taken before the corners are pushed, so the new indices count from the first new vertex: 8
    // for a third quad.
    auto base = static_cast<uint32_t>(mesh.vertices.size());
    const glm::vec3 corners[4] = {{-half, -half, z}, {-half, half, z}, {half, half, z}, {half, -half, z}};
    const glm::vec2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (int i = 0; i < 4; ++i) {
        mesh.vertices.push_back(turn * corners[i]);
        mesh.uv.push_back(uvs[i]);
    }
    // Starts from the existing list so that earlier quads stay in; a fresh mesh has no submesh 0
    // to read.
    std::vector<uint32_t> triangles = mesh.subMeshCount() ? mesh.GetTriangles(0) : std::vector<uint32_t>{};
    triangles.insert(triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    mesh.SetTriangles(std::move(triangles), 0);
}

inline std::shared_ptr<Mesh> Square(float half = 0.5f) {
    auto mesh = std::make_shared<Mesh>();
    AddSquare(*mesh, half);
    mesh->RecalculateNormals();
    return mesh;
}

inline std::shared_ptr<Mesh> Cube(float half = 0.5f) {
    auto mesh = std::make_shared<Mesh>();
    const glm::vec3 up(0, 1, 0), right(1, 0, 0);
    const glm::quat turns[6] = {glm::quat(1, 0, 0, 0),
                                glm::angleAxis(glm::radians(90.0f), up),
                                glm::angleAxis(glm::radians(180.0f), up),
                                glm::angleAxis(glm::radians(270.0f), up),
                                glm::angleAxis(glm::radians(90.0f), right),
                                glm::angleAxis(glm::radians(-90.0f), right)};
    // Each turn swings the face at z = -half about the origin to another side. Faces share no
    // vertices: 24 in all, with 36 indices.
    for (const glm::quat& turn : turns) AddSquare(*mesh, half, turn, -half);
    mesh->RecalculateNormals();
    return mesh;
}

}  // namespace Cubrix::test
