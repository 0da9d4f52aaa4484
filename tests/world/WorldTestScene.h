#pragma once
// A small game scene for world tests: an engine object (Engine + ChunkManager) with a block set of
// its own and a chunk template without mesh creator or generator (chunks start as air).

#include <functional>
#include <memory>
#include <vector>

#include "blocks/VoxelEvents.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "shell/Global.h"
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
        Layers::Reset();
        Global::loadType = Global::LoadType::New;
        Global::WorldSizeIndex = 0;
        for (int id = 0; id < options.blockCount; ++id) {
            GameObject& block = GameObject::CreateTemplate("Block" + std::to_string(id));
            block.AddComponent<Voxel>();
            blocks.push_back(&block);
        }
        chunkTemplate = &GameObject::CreateTemplate("Chunk");
        chunkTemplate->AddComponent<Chunk>();
        chunkTemplate->AddComponent<MeshFilter>();
        chunkTemplate->AddComponent<MeshRenderer>().materials.resize(static_cast<size_t>(options.materials));

        engineObject = &GameObject::Create("Engine");
        engineObject->SetActive(false);
        engine = &engineObject->AddComponent<Engine>();
        manager = &engineObject->AddComponent<ChunkManager>();
        manager->ChunkObject = chunkTemplate;
        for (GameObject* block : blocks) engine->lBlocks.emplace_back(block);
        engine->lChunkSideLength = options.sideLength;
        engine->lSaveVoxelData = false;
        engine->lGenerateMeshes = false;
        engine->lHeightRange = 1.5f;
        engine->lChunkSpawnDistance = 2;
        WorldSetup setup{*engine, *manager, blocks};
        if (options.setup) options.setup(setup);
        engineObject->SetActive(true);
        runner.Step();  // the manager starts (and empties the registry) before any chunk is made
    }

    Chunk& MakeChunk(Index at) {
        return *Instantiate(*chunkTemplate, at.ToVector3(), glm::quat(1, 0, 0, 0)).GetComponent<Chunk>();
    }

    // Links both ways, as the spawn sequence and the chunks' own reconnection do.
    static void Link(Chunk& from, Direction direction, Chunk& to) {
        from.m_NeighborChunks[static_cast<int>(direction)] = &to;
        to.m_NeighborChunks[static_cast<int>(Opposite(direction))] = &from;
    }

    template <class Behaviour>
    Behaviour& GiveBehaviour(int blockId) {
        return blocks[static_cast<size_t>(blockId)]->AddComponent<Behaviour>();
    }

    HeadlessRunner runner;
    std::vector<GameObject*> blocks;
    GameObject* chunkTemplate = nullptr;
    GameObject* engineObject = nullptr;
    Engine* engine = nullptr;
    ChunkManager* manager = nullptr;
};

}  // namespace Cubrix::Testing
