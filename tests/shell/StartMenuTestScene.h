#pragma once
// The real start menu (scene 0) in a headless runtime over a temporary data folder, with a scene 1
// that builds nothing, so a test sees the game scene being loaded without streaming a world.

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "content/Scenes.h"
#include "content/StartMenuScene.h"
#include "platform/TempFolder.h"
#include "platform/app/Application.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/core/GameObject.h"
#include "platform/net/ContentServer.h"
#include "platform/prefs/ObscuredPrefs.h"
#include "platform/prefs/PlayerPrefs.h"
#include "state/Global.h"
#include "shell/StartMenu.h"
#include "world/Engine.h"

namespace Cubrix::Testing {

class StartMenuTestScene : public ::testing::Test {
protected:
    StartMenuTestScene() {
        Global::SetDataPath("");
        PlayerPrefs::Reload();
        ObscuredPrefs::Reload();
        Global::SetWorldName("DefaultWorld");
        Global::loadType = Global::LoadType::New;
        Global::WorldSizeIndex = 0;
        Global::m_isNewStartup = true;
        Engine::TerrainType = 0;
        Application::SetVSyncCount(1);
        ContentServer::SetForThisRun("");
        RegisterScenes(runner.runtime());
        runner.RegisterScene(StartMenu::GameSceneIndex, [] {});
    }
    ~StartMenuTestScene() override { ContentServer::SetForThisRun(""); }

    StartMenu& OpenMenu() {
        runner.LoadScene(StartMenuScene::Index);
        runner.Step();
        return *StartMenu::m_instance;
    }

    static void MakeWorld(const std::string& name) {
        std::filesystem::create_directories(std::filesystem::path(Global::DataPath()) / name);
    }
    static bool WorldExists(const std::string& name) {
        return std::filesystem::is_directory(std::filesystem::path(Global::DataPath()) / name);
    }
    // Runs past the menu's delay before it loads the game scene.
    bool GameSceneLoads() {
        runner.RunFrames(static_cast<int>(StartMenu::SceneLoadDelay * 10) + 2, 0.1f);
        return runner.runtime().activeScene() == StartMenu::GameSceneIndex;
    }

    TempFolder folder;
    HeadlessRunner runner;
};

}  // namespace Cubrix::Testing
