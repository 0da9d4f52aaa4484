#pragma once
// The HUD canvas over a small world test scene, with fresh preference stores in a temporary data
// folder, and a finger that presses widgets where they are drawn.

#include <gtest/gtest.h>

#include "content/HudBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/ObscuredPrefs.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/RectTransform.h"
#include "platform/TempFolder.h"
#include "state/Global.h"
#include "shell/UIController.h"
#include "world/WorldTestScene.h"

namespace Cubrix::Testing {

class HudTestScene : public ::testing::Test {
protected:
    void SetUp() override {
        Global::SetDataPath("");
        PlayerPrefs::Reload();
        ObscuredPrefs::Reload();
        world = std::make_unique<WorldTestScene>();
    }
    void TearDown() override { world.reset(); }

    // Builds the HUD and runs its first frame.
    UIController& StartHud() {
        hud = &HudBuilder::Build();
        world->runner.Step();
        return *hud;
    }

    glm::vec2 CentreOf(const std::string& path) {
        Transform* found = hud->transform().Find(path);
        EXPECT_NE(found, nullptr) << path;
        if (!found) return {};
        return found->gameObject().GetComponent<RectTransform>()->placement().ScreenBounds().center();
    }
    void Press(const std::string& path, int finger = 0) {
        world->runner.input().TouchDown(finger, CentreOf(path));
        world->runner.Step();
    }
    void Release(const std::string& path, int finger = 0) {
        world->runner.input().TouchUp(finger, CentreOf(path));
        world->runner.Step();
    }
    void Tap(const std::string& path) {
        Press(path);
        Release(path);
    }

    HeadlessRunner& runner() { return world->runner; }

    TempFolder folder;
    std::unique_ptr<WorldTestScene> world;
    UIController* hud = nullptr;
};

}  // namespace Cubrix::Testing
