#pragma once
// What a chunk build needs of every block id, read from the block registry. The registry does not
// change once the engine has started, so the running engine's table is made once, on the main
// thread, and shared by every build after it.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "world/VoxelEnums.h"

namespace Cubrix {

class Voxel;
struct ObjectSlot;

class MeshBlockTable {
public:
    // Solid and Undefined are single bits, so ANDs and ORs over neighbours keep their meaning.
    // Empty marks the empty block (id 0) beside its solidity, in `solidity` only.
    enum Solidity : uint8_t { NotSolid = 0, Solid = 1, Undefined = 2, Empty = 4 };

    struct BlockInfo {
        const Voxel* definition = nullptr;
        Solidity solidity = Undefined;
        bool hasMesh = false;
        ColliderType collider = ColliderType::cube;
        int32_t submesh = 0;
        MeshRotation rotation = MeshRotation::none;
        const glm::vec3* vertices = nullptr;
        const glm::vec2* uvs = nullptr;
        const int32_t* triangles = nullptr;
        uint32_t vertexCount = 0;
        uint32_t indexCount = 0;
    };

    // Main thread: the table of the running engine's registry, made on first use after it started.
    static std::shared_ptr<const MeshBlockTable> Current();
    // A table of the registry as it stands now.
    static std::shared_ptr<const MeshBlockTable> Read();

    std::vector<BlockInfo> blocks;
    std::vector<uint8_t> solidity;  // by id
};

}  // namespace Cubrix
