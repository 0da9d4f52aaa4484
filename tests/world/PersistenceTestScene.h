#pragma once
// A game scene for persistence and terrain tests: the world assembly with plain blocks, chunk
// persistence, the banner table and a chunk template with a generator.
// World files go to a fresh temporary data folder.

#include <unistd.h>

#include <filesystem>
#include <string>

#include "content/WorldAssembly.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/core/GameObject.h"
#include "platform/storage/Storage.h"
#include "state/Global.h"
#include "world/BannerInfo.h"
#include "world/Chunk.h"
#include "world/ChunkDataFiles.h"
#include "world/ChunkManager.h"
#include "world/Engine.h"
#include "world/TerrainGenerator.h"

namespace Cubrix {

struct PersistenceSettings {
    int sideLength = 16;
    int blockCount = 200;
    int terrainType = 0;
    int worldSize = 512;
    Global::LoadType loadType = Global::LoadType::New;
    std::string worldName = "TestWorld";
};

class PersistenceTestScene {
public:
    // A fresh folder; the caller removes it (scenes given a folder leave it in place).
    static std::filesystem::path NewDataFolder() {
        auto folder = std::filesystem::temp_directory_path() /
                      ("cubrix-world-" + std::to_string(::getpid()) + "-" + std::to_string(s_counter++));
        std::filesystem::remove_all(folder);
        return folder;
    }

    explicit PersistenceTestScene(const PersistenceSettings& settings = {}, std::filesystem::path dataFolder = {}) {
        if (dataFolder.empty()) {
            dataFolder = NewDataFolder();
            m_ownsFolder = true;
        }
        m_dataFolder = dataFolder;
        Storage::SetPersistentDataPath(dataFolder.string());
        Global::SetDataPath("");
        Global::SetWorldName(settings.worldName);
        Global::loadType = settings.loadType;
        Engine::TerrainType = settings.terrainType;

        m_world = WorldAssembly::Build({.plainBlocks = settings.blockCount, .terrain = true, .persistence = true});
        engine = m_world.engine;
        manager = m_world.manager;
        files = m_world.files;
        banners = m_world.banners;
        engine->settings.chunkSideLength = settings.sideLength;
        engine->settings.defaultWorldSize = settings.worldSize * 4;  // a new world of size index 0 gets a quarter
        engine->m_sourceBottomWaters = {50, 51, 52, 53, 54, 55};
        engine->m_sourceTopWaters = {60, 61, 62, 63, 64, 65};
        engine->settings.chunkSpawnDistance = 1;
        m_world.Activate();
        // Starts (ChunkDataFiles' instance, the manager) run before the first update.
        runner.Step();
    }

    ~PersistenceTestScene() {
        if (m_ownsFolder) std::filesystem::remove_all(m_dataFolder);
    }

    Chunk& MakeChunk(const Index& index) { return m_world.MakeChunk(index); }

    std::filesystem::path WorldFolder() const { return Global::WorldPath(); }
    const std::filesystem::path& dataFolder() const { return m_dataFolder; }

    HeadlessRunner runner;
    Engine* engine = nullptr;
    ChunkManager* manager = nullptr;
    ChunkDataFiles* files = nullptr;
    BannerInfo* banners = nullptr;

private:
    static inline int s_counter = 0;
    std::filesystem::path m_dataFolder;
    bool m_ownsFolder = false;
    WorldAssembly m_world;
};

}  // namespace Cubrix
