#pragma once
// The start menu as a new player first meets it, drawn with OpenGL ES into an offscreen window: a
// fresh data folder (with the world folders asked for), the desktop program's subsystems, the
// headless services, and the menu loaded and run past the version check's wait. The tests and the
// menu's bench share it.

#include <filesystem>
#include <initializer_list>

#include "content/Scenes.h"
#include "content/StartMenuScene.h"
#include "platform/TempFolder.h"
#include "platform/app/Window.h"
#include "platform/core/Runtime.h"
#include "platform/input/HeadlessInput.h"
#include "platform/prefs/ObscuredPrefs.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/RendererGL.h"
#include "platform/services/Services.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UIRenderer.h"
#include "state/Global.h"
#include "world/ChunkManager.h"

namespace Cubrix::Testing {

class OffscreenMenu {
public:
    static constexpr float kFrameSeconds = 1.0f / 30.0f;
    // The version check's overlay is gone after these.
    static constexpr int kOpeningFrames = 60;

    // The window's GL context is the one everything draws with.
    explicit OffscreenMenu(Window& window, std::initializer_list<const char*> worlds = {}) {
        window.UpdateScreenSize();
        Global::SetDataPath("");
        PlayerPrefs::Reload();
        ObscuredPrefs::Reload();
        for (const char* world : worlds) std::filesystem::create_directories(std::filesystem::path(Global::DataPath()) / world);
        for (Subsystem* subsystem : std::initializer_list<Subsystem*>{&input, &events, &ui, &renderer})
            runtime.AddSubsystem(*subsystem);
        RegisterScenes(runtime);
        runtime.LoadSceneNow(StartMenuScene::Index);
        RunFrames(kOpeningFrames);
    }
    ~OffscreenMenu() {
        for (Subsystem* subsystem : std::initializer_list<Subsystem*>{&renderer, &ui, &events, &input})
            runtime.RemoveSubsystem(*subsystem);
    }
    OffscreenMenu(const OffscreenMenu&) = delete;
    OffscreenMenu& operator=(const OffscreenMenu&) = delete;

    void RunFrames(int count, float seconds = kFrameSeconds) {
        for (int frame = 0; frame < count; ++frame) runtime.RunFrame(seconds, seconds);
    }

    // Runs frames until the world behind the menu is meshed; false if it is not within `maxFrames`.
    bool WaitForBackdrop(int maxFrames = 600, float seconds = kFrameSeconds) {
        for (int frame = 0; frame < maxFrames; ++frame, runtime.RunFrame(seconds, seconds))
            if (ChunkManager::SpawnAreaMeshed() && !ChunkManager::Chunks.empty()) return true;
        return false;
    }

    TempFolder folder;
    Runtime runtime;
    HeadlessInput input;
    EventSystem events;
    UIRenderer ui;
    RendererGL renderer;
    Services services{&runtime, ServiceBackends::Headless};
};

}  // namespace Cubrix::Testing
