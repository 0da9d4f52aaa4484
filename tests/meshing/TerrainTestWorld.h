#pragma once
// The shipped block set and generated terrain (seed 12345, hills); chunks are made by hand.

#include "content/BlockSet.h"
#include "content/BlockTable.h"
#include "content/WorldAssembly.h"
#include "meshing/ChunkMeshResult.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/core/Log.h"
#include "state/Global.h"
#include "world/Chunk.h"
#include "world/Engine.h"

namespace Cubrix::Testing {

// The shipped block set and generated terrain; chunks are made by hand.
class TerrainWorld {
public:
    TerrainWorld() {
        Log::SetPrintLevel(LogLevel::Error);
        Global::loadType = Global::LoadType::New;
        Engine::WorldSeed = 12345;
        Engine::TerrainType = 0;
        const BlockTable table = BlockTable::LoadShipped();
        m_world = WorldAssembly::Build({.terrain = true});
        Engine& engine = *m_world.engine;
        BlockSet::Configure(engine, table);
        WorldAssembly::UseGameTerrain(engine);
        engine.settings.saveVoxelData = false;
        engine.settings.generateMeshes = false;
        engine.settings.chunkSpawnDistance = 0;
        m_world.Activate();
        m_runner.Step();
    }

    Chunk& MakeChunk(Index at, bool withNeighbours) {
        Chunk& chunk = m_world.MakeChunk(at);
        if (withNeighbours)
            for (int d = 0; d < DirectionCount; ++d) m_world.MakeChunk(chunk.GetAdjacentIndex(at, static_cast<Direction>(d)));
        m_runner.Step();
        return chunk;
    }

private:
    HeadlessRunner m_runner;
    WorldAssembly m_world;
};

}  // namespace Cubrix::Testing
