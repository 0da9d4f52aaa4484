#pragma once
// The definition of one kind of block, a component on each block template. Its position in the
// block registry (Engine::Blocks) is the block id stored in voxel records.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/render/Mesh.h"
#include "world/VoxelEnums.h"

namespace Cubrix {

class GameObject;
class VoxelInfo;

class Voxel : public Component {
public:
    std::string VName;
    std::shared_ptr<Mesh> VMesh;  // absent for blocks drawn as a plain cube
    bool VPlant = false;
    bool VIgnorRay = false;
    Transparency VTransparency = Transparency::solid;
    ColliderType VColliderType = ColliderType::cube;
    int32_t VSubmeshIndex = 0;
    MeshRotation VRotation = MeshRotation::none;
    // Copies of VMesh's geometry, so mesh workers never touch the mesh object (main thread only).
    std::vector<int32_t> m_triangles;
    std::vector<glm::vec2> m_uv;
    std::vector<glm::vec3> M_VertexPos;

    const std::vector<int32_t>& Triangles() const { return m_triangles; }
    const std::vector<glm::vec2>& UV() const { return m_uv; }
    const std::vector<glm::vec3>& VertexPos() const { return M_VertexPos; }

    // Caches VMesh's geometry; without a mesh the three arrays stay empty.
    void Init();

    // Block changes that call the blocks' behaviours (VoxelEvents on the block templates).
    static void PlaceBlock(VoxelInfo& voxelInfo, uint16_t data, uint16_t dir);
    static void DestroyBlock(VoxelInfo& voxelInfo);
    static void ChangeBlock(VoxelInfo& voxelInfo, uint16_t data, uint16_t dir);

    // Set by the upper layers when they wake, cleared when they go; an unset link is skipped.
    // Creatures: when the template spawns a creature, spawns it at `position` and answers true.
    static inline std::function<bool(GameObject& blockTemplate, glm::vec3 position, uint16_t id, VoxelInfo& voxelInfo)>
        spawnCharacter;
    // Achievements: counts one destroyed block.
    static inline std::function<void()> countDestroyedBlock;
};

}  // namespace Cubrix
