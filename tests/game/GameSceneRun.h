#pragma once
// The real game scene in a headless runtime on one world of a temporary data folder.

#include <string>

#include "content/GameScene.h"
#include "content/Scenes.h"
#include "meshing/ChunkMeshCreator.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/prefs/ObscuredPrefs.h"
#include "platform/prefs/PlayerPrefs.h"
#include "shell/Global.h"
#include "world/Chunk.h"
#include "world/ChunkManager.h"
#include "world/Engine.h"

namespace Cubrix::Testing {

class GameSceneRun {
public:
    explicit GameSceneRun(const std::string& worldName) {
        Global::SetDataPath("");
        PlayerPrefs::Reload();
        ObscuredPrefs::Reload();
        RegisterScenes(runner.runtime());
        GameScene::ChooseWorld(worldName);
        runner.LoadScene(GameScene::Index);
    }

    GameObject& player() { return *GameObject::Find(GameScene::PlayerObjectName); }

    // The spawn sequence has ended and no finished mesh waits to be applied. Chunks made only as border
    // neighbours stay fresh and unmeshed, and so does a chunk whose neighbours got their data after the
    // sequence ended: the queue is worked only while a sequence runs.
    static bool SpawnAreaMeshed() {
        if (!ChunkManager::Initialized || ChunkManager::SpawningChunks) return false;
        int meshed = 0;
        for (const auto& [key, chunk] : ChunkManager::Chunks) {
            if (!chunk || chunk->Fresh) continue;
            if (chunk->MeshCreator && chunk->MeshCreator->HasDeliveredResult()) return false;
            ++meshed;
        }
        return meshed > 0;
    }
    bool WaitForSpawnArea(int maxFrames = 3000) {
        return runner.RunUntil([] { return SpawnAreaMeshed(); }, maxFrames);
    }

    HeadlessRunner runner;
};

}  // namespace Cubrix::Testing
