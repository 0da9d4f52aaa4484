#pragma once
// The shipped block set and generated terrain (seed 12345, hills); chunks are made by hand.

#include "content/BlockSet.h"
#include "content/BlockTable.h"
#include "content/SceneSettings.h"
#include "meshing/CunckProps.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "shell/Global.h"
#include "world/Chunk.h"
#include "world/ChunkManager.h"
#include "world/Engine.h"
#include "world/TerrainGenerator.h"

namespace Cubrix::Testing {

// The shipped block set and generated terrain; chunks are made by hand.
class TerrainWorld {
public:
    TerrainWorld() {
        Log::SetPrintLevel(LogLevel::Error);
        Layers::Reset();
        Global::loadType = Global::LoadType::New;
        Engine::WorldSeed = 12345;
        Engine::TerrainType = 0;
        const BlockTable table = BlockTable::LoadShipped();
        m_ChunkTemplate = &GameObject::CreateTemplate("Chunk");
        m_ChunkTemplate->AddComponent<Chunk>();
        m_ChunkTemplate->AddComponent<TerrainGenerator>();
        GameObject& engineObject = GameObject::Create("Engine");
        engineObject.SetActive(false);
        Engine& engine = engineObject.AddComponent<Engine>();
        engineObject.AddComponent<ChunkManager>().ChunkObject = m_ChunkTemplate;
        BlockSet::Configure(engine, table);
        engine.lChunkSideLength = SceneSettings::ChunkSideLength;
        engine.lDefaultWorldSize = SceneSettings::DefaultWorldSize;
        engine.lSeaLevel = SceneSettings::SeaLevel;
        engine.llowLimit = SceneSettings::lowLimit;
        engine.lhighLimit = SceneSettings::highLimit;
        engine.lSaveVoxelData = false;
        engine.lGenerateMeshes = false;
        engine.lChunkSpawnDistance = 0;
        engineObject.SetActive(true);
        m_Runner.Step();
    }

    Chunk& MakeChunk(Index at, bool withNeighbours) {
        Chunk& chunk = *Instantiate(*m_ChunkTemplate, at.ToVector3(), glm::quat(1, 0, 0, 0)).GetComponent<Chunk>();
        if (withNeighbours)
            for (int d = 0; d < DirectionCount; ++d)
                Instantiate(*m_ChunkTemplate, chunk.GetAdjacentIndex(at, static_cast<Direction>(d)).ToVector3(),
                            glm::quat(1, 0, 0, 0));
        m_Runner.Step();
        return chunk;
    }

private:
    HeadlessRunner m_Runner;
    GameObject* m_ChunkTemplate = nullptr;
};

}  // namespace Cubrix::Testing
