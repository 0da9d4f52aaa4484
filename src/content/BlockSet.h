#pragma once
// Turns the block table into what the game scene needs: one template object with a `Voxel` per
// block id, the engine's four water lists, and the chunk materials one per submesh.

#include <cstdint>
#include <memory>
#include <vector>

#include "content/BlockTable.h"
#include "platform/core/Object.h"

namespace Cubrix {

class Engine;
class GameObject;
class Material;
class Mesh;
class Texture;

// Submesh numbers of the chunk template's renderer; VSubmeshIndex picks one.
enum class ChunkSubmesh { Opaque = 0, AlphaCutout = 1, Water = 2, Glass = 3, Count = 4 };

struct WaterLists {
    std::vector<uint16_t> sourceTop, sourceBottom, middle, end;
};

class BlockSet {
public:
    // The block's own mesh: its shape's mesh, or the creature model for spawn blocks.
    static std::shared_ptr<Mesh> MeshFor(const BlockRow& row);
    // Water blocks by kind, each list ordered by shape variant.
    static WaterLists CollectWaterLists(const BlockTable& table);
    // One template per row, in id order, each carrying a `Voxel` set from the row.
    static std::vector<Ref<GameObject>> BuildTemplates(const BlockTable& table);
    // Gives the engine its templates and water lists.
    static void Configure(Engine& engine, const BlockTable& table);
    static std::vector<std::shared_ptr<Material>> CreateChunkMaterials(std::shared_ptr<Texture> atlas);
};

}  // namespace Cubrix
