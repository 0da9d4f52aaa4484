#pragma once
// A small game scene for player tests: a flat floor (top at y = 0), the HUD's controller with its
// loading screen and water overlay, and a player with capsule, rotators, camera and arms.

#include <string>

#include "../physics/PhysicsScene.h"
#include "../platform/TempFolder.h"
#include "blocks/CameraEventsSender.h"
#include "blocks/ColliderEventsSender.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Random.h"
#include "player/CharacterData.h"
#include "player/PlayerController.h"
#include "player/SimpleMouseRotator.h"
#include "shell/Global.h"
#include "shell/UI_Controller.h"
#include "world/Engine.h"

namespace Cubrix::Testing {

constexpr float kFrame = 1.0f / 60.0f;

class PlayerTestScene {
public:
    explicit PlayerTestScene(glm::vec3 spawn = {0.5f, 0.05f, 0.5f}) {
        Random::InitState(7);
        Global::SetDataPath(folder.path());
        Global::SetWorldName("PlayerWorld");
        Global::loadType = Global::LoadType::Existed;
        test::TriangleSoup soup;
        soup.AddFloor(40);
        test::AddMeshObject("Floor", soup);
        BuildHud();
        BuildPlayer(spawn);
    }
    ~PlayerTestScene() {
        Global::SetDataPath({});
        Global::playerController.reset();
        Global::uiController.reset();
        Global::characterData.reset();
        Layers::Reset();
    }

    // Runs the loading sequence to its end; the player then stands where its file (or the scene) put it.
    bool FinishLoading() {
        return runner.RunUntil([this] { return player->bLoaded; }, 600, kFrame);
    }
    float FeetY() const { return player->transform().position().y; }
    std::string WorldFile(const std::string& name) const { return Global::WorldPath() + name; }

    TempFolder folder;
    HeadlessRunner runner;
    UI_Controller* hud = nullptr;
    GameObject* loadingScreen = nullptr;
    GameObject* waterEffect = nullptr;
    PlayerController* player = nullptr;
    CharacterController* capsule = nullptr;
    GameObject* camera = nullptr;
    CameraEventsSender* sender = nullptr;
    CharacterData* creatures = nullptr;

private:
    void BuildHud() {
        GameObject& hudObject = GameObject::Create("HUD");
        hud = &hudObject.AddComponent<UI_Controller>();
        loadingScreen = &GameObject::Create("LoadingScreen");
        loadingScreen->SetActive(false);
        waterEffect = &GameObject::Create("WaterEffect");
        waterEffect->SetActive(false);
        hud->loadingScreen = loadingScreen;
        hud->waterEffect = waterEffect;
        Global::uiController = hud;
        creatures = &GameObject::Create("Creatures").AddComponent<CharacterData>();
    }

    void BuildPlayer(glm::vec3 spawn) {
        GameObject& object = GameObject::Create("Player");
        object.SetActive(false);
        object.transform().SetPosition(spawn);
        capsule = &object.AddComponent<CharacterController>();
        capsule->height = 1.8f;
        capsule->radius = 0.3f;
        capsule->skinWidth = 0.02f;
        capsule->stepOffset = 0.5f;
        capsule->center = {0.0f, 0.9f, 0.0f};
        object.AddComponent<SimpleMouseRotator>().rotationType = SimpleMouseRotator::RotationType::Horizontal;
        object.AddComponent<ColliderEventsSender>();

        camera = &GameObject::Create("FirstPersonCamera");
        camera->transform().SetParent(&object.transform(), false);
        camera->transform().SetLocalPosition({0.0f, 1.6f, 0.0f});
        auto& cameraRotator = camera->AddComponent<SimpleMouseRotator>();
        cameraRotator.rotationType = SimpleMouseRotator::RotationType::Vertical;
        sender = &camera->AddComponent<CameraEventsSender>();
        sender->Range = 8.0f;

        player = &object.AddComponent<PlayerController>();
        player->firstPerson.camera = camera;
        player->firstPerson.cameraRotator = &cameraRotator;
        player->cameraEventsSender = sender;
        object.SetActive(true);
    }
};

}  // namespace Cubrix::Testing
