#pragma once
// The real game scene in a headless runtime on one world of a temporary data folder.

#include <optional>
#include <string>

#include "content/GameScene.h"
#include "content/Scenes.h"
#include "meshing/ChunkMeshCreator.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/prefs/ObscuredPrefs.h"
#include "platform/render/Camera.h"
#include "platform/prefs/PlayerPrefs.h"
#include "state/Global.h"
#include "world/Chunk.h"
#include "world/ChunkManager.h"
#include "world/Engine.h"
#include "world/VoxelInfo.h"

namespace Cubrix::Testing {

class GameSceneRun {
public:
    // The caller's temporary folder has to exist already and outlive this object.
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

    // Runs frames until the main camera's look ray meets the block at `position`: its chunk's new
    // mesh and collider are in, so the block shows and a press on it is a player's press. A slow
    // mesh worker (a loaded machine) takes many frames.
    bool WaitUntilLookingAt(glm::vec3 position, int maxFrames = 3000) {
        return runner.RunUntil([position] {
            const Camera* camera = Camera::main();
            const std::optional<VoxelInfo> block = Engine::PositionToVoxelInfo(position);
            Engine* engine = Engine::EngineInstance.get();
            if (!camera || !block || !engine) return false;
            engine->m_rayCastCallCount = 0;  // the look pass's own count, started afresh as it does
            const std::optional<VoxelInfo> seen =
                Engine::VoxelRaycast(camera->transform().position(), camera->transform().forward(), kLookRange, false);
            return seen && seen->chunk.get() == block->chunk.get() && seen->index == block->index;
        }, maxFrames);
    }

    // Presses (with `press`) while the look ray meets the block at `position`, until `done` holds.
    // Chunks streaming in around a chunk mesh it again, and a chunk being meshed again has no
    // no-collide colliders until its new mesh is in: a press in those frames meets nothing, as a
    // player's would, and is made again (a few times at most).
    template <class Press, class Done>
    bool PressWhileLookingAt(glm::vec3 position, Press press, Done done, int tries = 4) {
        for (int attempt = 0; attempt < tries; ++attempt) {
            if (!WaitUntilLookingAt(position)) return false;
            press();
            runner.RunFrames(3);
            if (done()) return true;
        }
        return false;
    }

    HeadlessRunner runner;

private:
    static constexpr float kLookRange = 8.0f;
};

}  // namespace Cubrix::Testing
