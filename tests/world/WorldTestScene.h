#pragma once
// A small game scene for world tests: the world assembly with plain blocks of its own and a chunk
// template without mesh creator or generator (chunks start as air).

#include <functional>
#include <memory>
#include <vector>

#include "world/VoxelEvents.h"
#include "content/WorldAssembly.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "state/Global.h"
#include "world/Chunk.h"
#include "world/ChunkManager.h"
#include "world/Engine.h"
#include "world/Voxel.h"

namespace Cubrix::Testing {

// What a test may change before the engine object is activated (and starts up).
struct WorldSetup {
    Engine& engine;
    ChunkManager& manager;
    std::vector<GameObject*>& blocks;
    Voxel& Block(int id) { return *blocks[static_cast<size_t>(id)]->GetComponent<Voxel>(); }
};
struct SceneOptions {
    int blockCount = 4;
    int sideLength = 16;
    int materials = 1;
    std::function<void(WorldSetup&)> setup;
};

class WorldTestScene {
public:
    using Setup = WorldSetup;

    explicit WorldTestScene(SceneOptions options = SceneOptions()) {
        Global::loadType = Global::LoadType::New;
        Global::WorldSizeIndex = 0;
        world = WorldAssembly::Build(
            {.plainBlocks = options.blockCount,
             .materials = std::vector<std::shared_ptr<Material>>(static_cast<size_t>(options.materials))});
        blocks = world.blocks;
        chunkTemplate = world.chunkTemplate;
        engineObject = world.engineObject;
        engine = world.engine;
        manager = world.manager;
        engine->settings.chunkSideLength = options.sideLength;
        engine->settings.saveVoxelData = false;
        engine->settings.generateMeshes = false;
        engine->settings.heightRange = 1.5f;
        engine->settings.chunkSpawnDistance = 2;
        WorldSetup setup{*engine, *manager, blocks};
        if (options.setup) options.setup(setup);
        world.Activate();
        runner.Step();  // the manager starts (and empties the registry) before any chunk is made
    }

    Chunk& MakeChunk(Index at) { return world.MakeChunk(at); }

    // Links both ways, as the spawn sequence and the chunks' own reconnection do.
    static void Link(Chunk& from, Direction direction, Chunk& to) {
        from.m_neighborChunks[static_cast<int>(direction)] = &to;
        to.m_neighborChunks[static_cast<int>(Opposite(direction))] = &from;
    }

    template <class Behaviour>
    Behaviour& GiveBehaviour(int blockId) {
        return blocks[static_cast<size_t>(blockId)]->AddComponent<Behaviour>();
    }

    HeadlessRunner runner;
    WorldAssembly world;
    std::vector<GameObject*> blocks;
    GameObject* chunkTemplate = nullptr;
    GameObject* engineObject = nullptr;
    Engine* engine = nullptr;
    ChunkManager* manager = nullptr;
};

}  // namespace Cubrix::Testing
