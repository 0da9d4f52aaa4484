// The start menu as the player first meets it, with its turning world behind the buttons: how long
// the world takes to be meshed, and the time of a whole frame (world, menu and the swap) drawn with
// OpenGL ES under the offscreen driver, then of the same frame without the world, for its share.
// Run it pinned to two cores (taskset -c 0,1) to see what a phone's cores give; Mesa draws on the
// same cores here, so the figure is on the heavy side.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>

#include "content/Scenes.h"
#include "content/StartMenuScene.h"
#include "platform/app/Window.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/input/HeadlessInput.h"
#include "platform/prefs/ObscuredPrefs.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RendererGL.h"
#include "platform/services/Services.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UIRenderer.h"
#include "state/Global.h"
#include "world/Chunk.h"
#include "world/ChunkManager.h"

namespace {

using namespace Cubrix;
using Clock = std::chrono::steady_clock;

// No display on the bench machine: render for real without one.
const bool kOffscreen = [] { return setenv("SDL_VIDEODRIVER", "offscreen", 0) == 0; }();

constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr int kMaxWaitFrames = 5000;

void BM_StartMenuFrame(benchmark::State& state) {
    const bool withWorld = state.range(0) != 0;
    auto window = Window::Open(WindowOptions{"bench", 1280, 720, false});
    if (!window) {
        state.SkipWithError("no GL ES 3.0 context");
        return;
    }
    window->SetSwapInterval(0);
    window->UpdateScreenSize();
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "cubrix_menu_bench";
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    Global::SetDataPath(data.string());
    PlayerPrefs::Reload();
    ObscuredPrefs::Reload();
    {
        Runtime runtime;
        HeadlessInput input;
        EventSystem events;
        UIRenderer ui;
        RendererGL renderer;
        Services services(&runtime, ServiceBackends::Headless);
        for (Subsystem* subsystem : std::initializer_list<Subsystem*>{&input, &events, &ui, &renderer})
            runtime.AddSubsystem(*subsystem);
        RegisterScenes(runtime);
        const Clock::time_point start = Clock::now();
        runtime.LoadSceneNow(StartMenuScene::Index);
        int frames = 0;
        while (frames++ < kMaxWaitFrames && !(ChunkManager::SpawnAreaMeshed() && !ChunkManager::Chunks.empty())) {
            runtime.RunFrame(kFrameSeconds, kFrameSeconds);
            window->SwapBuffers();
        }
        state.counters["meshed_s"] = std::chrono::duration<double>(Clock::now() - start).count();
        state.counters["chunks"] = static_cast<double>(ChunkManager::Chunks.size());
        if (!withWorld)
            for (const auto& [key, chunk] : ChunkManager::Chunks) chunk->GetComponent<MeshRenderer>()->SetEnabled(false);
        for (auto _ : state) {
            runtime.RunFrame(kFrameSeconds, kFrameSeconds);
            window->SwapBuffers();
        }
        state.counters["draw_calls"] = renderer.stats().drawCalls;
        state.counters["triangles"] = static_cast<double>(renderer.stats().triangles);
        for (Subsystem* subsystem : std::initializer_list<Subsystem*>{&renderer, &ui, &events, &input})
            runtime.RemoveSubsystem(*subsystem);
    }
    Global::SetDataPath({});
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_StartMenuFrame)->ArgName("world")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace
