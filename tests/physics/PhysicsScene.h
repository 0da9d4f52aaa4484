#pragma once
// Small worlds for physics tests: voxel-style meshes (12 triangles per cube) and a mover.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/app/HeadlessRunner.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/MeshCollider.h"

namespace Cubrix::test {

struct TriangleSoup {
    std::vector<glm::vec3> vertices;
    std::vector<uint32_t> triangles;

    // An axis-aligned box from `low` to `high` as 12 triangles, as the chunk collider builds them.
    void AddBox(glm::vec3 low, glm::vec3 high) {
        uint32_t base = static_cast<uint32_t>(vertices.size());
        for (int i = 0; i < 8; ++i)
            vertices.push_back({(i & 1) ? high.x : low.x, (i & 2) ? high.y : low.y, (i & 4) ? high.z : low.z});
        static const uint32_t faces[12][3] = {{0, 2, 1}, {1, 2, 3}, {4, 5, 6}, {5, 7, 6}, {0, 1, 4}, {1, 5, 4},
                                              {2, 6, 3}, {3, 6, 7}, {0, 4, 2}, {2, 4, 6}, {1, 3, 5}, {3, 7, 5}};
        for (const auto& face : faces)
            for (uint32_t corner : face) triangles.push_back(base + corner);
    }
    // A floor of unit voxels whose top lies at y = 0, covering x and z in [-half, half).
    void AddFloor(int half) {
        for (int x = -half; x < half; ++x)
            for (int z = -half; z < half; ++z)
                AddBox({float(x), -1.0f, float(z)}, {float(x + 1), 0.0f, float(z + 1)});
    }
};

inline MeshCollider& AddMeshObject(const std::string& name, const TriangleSoup& soup, int layer = 0) {
    GameObject& object = GameObject::Create(name);
    object.SetLayer(layer);
    MeshCollider& collider = object.AddComponent<MeshCollider>();
    collider.SetMesh(soup.vertices, soup.triangles);
    return collider;
}

inline BoxCollider& AddBox(const std::string& name, glm::vec3 position, glm::vec3 size, int layer = 0) {
    GameObject& object = GameObject::Create(name);
    object.SetLayer(layer);
    object.transform().SetPosition(position);
    BoxCollider& box = object.AddComponent<BoxCollider>();
    box.SetSize(size);
    return box;
}

// A player-sized mover standing with its feet at `feet`.
inline CharacterController& AddMover(glm::vec3 feet, int layer = 0) {
    GameObject& object = GameObject::Create("Mover");
    object.SetLayer(layer);
    object.transform().SetPosition(feet);
    CharacterController& mover = object.AddComponent<CharacterController>();
    mover.height = 1.8f;
    mover.radius = 0.3f;
    mover.skinWidth = 0.02f;
    mover.stepOffset = 0.5f;
    mover.center = {0.0f, 0.9f, 0.0f};
    return mover;
}

// The lowest point of the mover's capsule.
inline float FeetY(const CharacterController& mover) { return mover.transform().position().y; }

}  // namespace Cubrix::test
