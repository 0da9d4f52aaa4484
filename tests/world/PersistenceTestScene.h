#pragma once
// A game scene for persistence and terrain tests: a block registry of plain blocks, the engine object with
// its chunk manager and chunk persistence, a banner table and a chunk template with a generator.
// World files go to a fresh temporary data folder.

#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/app/HeadlessRunner.h"
#include "platform/core/GameObject.h"
#include "platform/storage/Storage.h"
#include "shell/Global.h"
#include "world/BannerInfo.h"
#include "world/Chunk.h"
#include "world/ChunkDataFiles.h"
#include "world/ChunkManager.h"
#include "world/Engine.h"
#include "world/TerrainGenerator.h"
#include "world/Voxel.h"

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

        for (int id = 0; id < settings.blockCount; ++id) {
            GameObject& block = GameObject::CreateTemplate("Block" + std::to_string(id));
            block.AddComponent<Voxel>();
            m_blocks.push_back(&block);
        }
        GameObject& chunkTemplate = GameObject::CreateTemplate("Chunk");
        chunkTemplate.AddComponent<Chunk>();
        chunkTemplate.AddComponent<TerrainGenerator>();

        GameObject& bannerObject = GameObject::Create("Banners");
        banners = &bannerObject.AddComponent<BannerInfo>();

        GameObject& engineObject = GameObject::Create("Engine");
        engineObject.SetActive(false);
        engine = &engineObject.AddComponent<Engine>();
        manager = &engineObject.AddComponent<ChunkManager>();
        files = &engineObject.AddComponent<ChunkDataFiles>();
        engine->lChunkSideLength = settings.sideLength;
        engine->lDefaultWorldSize = settings.worldSize * 4;  // a new world of size index 0 gets a quarter
        engine->lBlocks = m_blocks;
        engine->m_BannerInfo = banners;
        engine->m_SourceBottomWaters = {50, 51, 52, 53, 54, 55};
        engine->m_SourceTopWaters = {60, 61, 62, 63, 64, 65};
        engine->lChunkSpawnDistance = 1;
        manager->ChunkObject = &chunkTemplate;
        m_chunkTemplate = &chunkTemplate;
        engineObject.SetActive(true);
        // Starts (ChunkDataFiles' instance, the manager) run before the first update.
        runner.Step();
    }

    ~PersistenceTestScene() {
        if (m_ownsFolder) std::filesystem::remove_all(m_dataFolder);
    }

    Chunk& MakeChunk(const Index& index) {
        GameObject& object = Instantiate(*m_chunkTemplate, index.ToVector3(), glm::quat(1, 0, 0, 0));
        return *object.GetComponent<Chunk>();
    }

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
    std::vector<Ref<GameObject>> m_blocks;
    GameObject* m_chunkTemplate = nullptr;
};

}  // namespace Cubrix
