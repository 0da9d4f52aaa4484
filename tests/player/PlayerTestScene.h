#pragma once
// Small game scenes for player tests: the player's rig, on a flat floor or in a test world.

#include <string>

#include "../physics/PhysicsScene.h"
#include "../platform/TempFolder.h"
#include "blocks/CameraEventsSender.h"
#include "content/PlayerRig.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "player/CharacterData.h"
#include "player/PlayerController.h"
#include "player/SimpleMouseRotator.h"
#include "state/Global.h"
#include "shell/UIController.h"
#include "world/Engine.h"

namespace Cubrix::Testing {

constexpr float kFrame = 1.0f / 60.0f;

// The HUD's controller with its loading screen and water overlay, the creature store, and a player
// with capsule, rotators, camera and look sender, as the game scene has them.
struct PlayerRig {
    UIController* hud = nullptr;
    GameObject* loadingScreen = nullptr;
    GameObject* waterEffect = nullptr;
    PlayerController* player = nullptr;
    CharacterController* capsule = nullptr;
    GameObject* camera = nullptr;
    CameraEventsSender* sender = nullptr;
    CharacterData* creatures = nullptr;

    // Runs the loading sequence to its end; the player then stands where its file (or the scene) put it.
    bool FinishLoading(HeadlessRunner& runner) const {
        return runner.RunUntil([this] { return player->bLoaded; }, 600, kFrame);
    }
};

inline PlayerRig BuildPlayerRig(glm::vec3 spawn, bool withHud = true) {
    PlayerRig rig;
    rig.loadingScreen = &GameObject::Create("LoadingScreen");
    rig.loadingScreen->SetActive(false);
    rig.waterEffect = &GameObject::Create("WaterEffect");
    rig.waterEffect->SetActive(false);
    if (withHud) {
        rig.hud = &GameObject::Create("HUD").AddComponent<UIController>();
        rig.hud->loadingScreen = rig.loadingScreen;
        rig.hud->waterEffect = rig.waterEffect;
    }
    // The game scene's own rig, so the tests move the player the game has.
    const Cubrix::PlayerRig built = Cubrix::PlayerRig::Build(spawn);
    rig.player = built.player;
    rig.capsule = built.capsule;
    rig.camera = built.camera;
    rig.sender = built.sender;
    rig.creatures = built.creatures;
    return rig;
}

// The world folder goes with the test; the next runner resets the rest of the game.
inline void ForgetDataFolder() { Global::SetDataPath({}); }

// The rig on a flat floor whose top lies at y = 0, in a world folder of its own.
class PlayerTestScene : public PlayerRig {
public:
    explicit PlayerTestScene(glm::vec3 spawn = {0.5f, 0.05f, 0.5f}, bool withHud = true) {
        Random::InitState(7);
        Global::SetDataPath(folder.path());
        Global::SetWorldName("PlayerWorld");
        Global::loadType = Global::LoadType::Existed;
        test::TriangleSoup soup;
        soup.AddFloor(40);
        test::AddMeshObject("Floor", soup);
        static_cast<PlayerRig&>(*this) = BuildPlayerRig(spawn, withHud);
    }
    ~PlayerTestScene() { ForgetDataFolder(); }

    bool FinishLoading() { return PlayerRig::FinishLoading(runner); }
    std::string WorldFile(const std::string& name) const { return Global::WorldPath() + name; }

    TempFolder folder;
    HeadlessRunner runner;
};

}  // namespace Cubrix::Testing
