#pragma once
// The voxel world of a scene: the chunk template and the engine object with its chunk manager and,
// when asked for, chunk files and the banner table. The game scene, the benches and the test
// fixtures all build their world here, each with the parts it needs. The engine object stays
// inactive until Activate, so that callers set the engine's fields before it starts.

#include <memory>
#include <optional>
#include <vector>

#include "world/Index.h"

namespace Cubrix {

class BannerInfo;
class Chunk;
class ChunkDataFiles;
class ChunkManager;
class Engine;
class GameObject;
class Material;
class TerrainGenerator;

struct WorldParts {
    // Plain block templates (a bare Voxel each) given to the engine; 0 leaves its block list empty.
    int plainBlocks = 0;
    // The chunk renderer's materials, one per submesh; none: chunks have no mesh filter or renderer.
    std::optional<std::vector<std::shared_ptr<Material>>> materials = std::nullopt;
    bool meshing = false;      // a mesh creator, a chunk collider and the no-collide collider template
    bool terrain = false;      // a terrain generator; without one, chunks start as air
    bool persistence = false;  // the chunk files and the banner table
};

class WorldAssembly {
public:
    static constexpr const char* EngineObjectName = "Engine";

    static WorldAssembly Build(const WorldParts& parts);
    // Gives an existing chunk template its mesh creator and colliders.
    static void AddMeshing(GameObject& chunkTemplate);
    // The game's chunk size, default world size, sea level and terrain limits.
    static void UseGameTerrain(Engine& engine);

    void Activate() const;
    Chunk& MakeChunk(const Index& at) const;

    std::vector<GameObject*> blocks;  // the plain blocks, in id order
    GameObject* chunkTemplate = nullptr;
    GameObject* engineObject = nullptr;
    Engine* engine = nullptr;
    ChunkManager* manager = nullptr;
    ChunkDataFiles* files = nullptr;        // null without persistence
    BannerInfo* banners = nullptr;          // null without persistence
    TerrainGenerator* generator = nullptr;  // null without terrain
};

}  // namespace Cubrix
