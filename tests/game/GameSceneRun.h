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
#include "state/Global.h"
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

    // Chunks stream in slices of each frame, so a slow (sanitizer) build needs many frames; the
    // wait ends as soon as the area is meshed.
    bool WaitForSpawnArea(int maxFrames = 30000) {
        return runner.RunUntil(ChunkManager::SpawnAreaMeshed, maxFrames);
    }

    HeadlessRunner runner;
};

}  // namespace Cubrix::Testing
