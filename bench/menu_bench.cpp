// The start menu as the player first meets it: how long its world takes to be meshed from the
// menu's load, and the time of a whole frame (world, menu and the swap) drawn with OpenGL ES, with
// the world as the menu draws it (a small picture a few times a second), drawn whole every frame
// (under the same shade), and not at all.
// slow_ms is the 95th percentile of the frames, for the frames that draw a new picture.
// Run it pinned to two cores (taskset -c 0,1) to see what a phone's cores give; Mesa draws on the
// same cores here, so the figure is on the heavy side. Without SDL_VIDEODRIVER set it draws
// offscreen; SDL_VIDEODRIVER=x11 under Xvfb draws into a real window.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "game/OffscreenMenu.h"
#include "content/MenuBackdrop.h"
#include "platform/app/Window.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "world/Chunk.h"
#include "world/ChunkManager.h"

namespace {

using namespace Cubrix;
using Clock = std::chrono::steady_clock;

// No display on the bench machine: render for real without one.
const bool kOffscreen = [] { return setenv("SDL_VIDEODRIVER", "offscreen", 0) == 0; }();

constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr int kMaxWaitFrames = 5000;

enum Backdrop { None, Shipped, WholeEveryFrame };

void BM_StartMenuFrame(benchmark::State& state) {
    const auto backdrop = static_cast<Backdrop>(state.range(0));
    auto window = Window::Open(WindowOptions{"bench", 1280, 720, false});
    if (!window) {
        state.SkipWithError("no GL ES 3.0 context");
        return;
    }
    window->SetSwapInterval(0);
    const Clock::time_point start = Clock::now();
    Testing::OffscreenMenu game(*window);
    game.WaitForBackdrop(kMaxWaitFrames, kFrameSeconds);
    state.counters["meshed_s"] = std::chrono::duration<double>(Clock::now() - start).count();
    state.counters["chunks"] = static_cast<double>(ChunkManager::Chunks.size());
    if (backdrop == None)
        for (const auto& [key, chunk] : ChunkManager::Chunks) chunk->GetComponent<MeshRenderer>()->SetEnabled(false);
    if (backdrop == WholeEveryFrame) {
        Camera& camera = *GameObject::Find(MenuBackdrop::CameraObjectName)->GetComponent<Camera>();
        camera.pictureScale = 1.0f;
        camera.picturesPerSecond = 0.0f;
    }
    std::vector<double> frames;
    for (auto _ : state) {
        const Clock::time_point frameStart = Clock::now();
        game.runtime.RunFrame(kFrameSeconds, kFrameSeconds);
        window->SwapBuffers();
        frames.push_back(std::chrono::duration<double, std::milli>(Clock::now() - frameStart).count());
    }
    std::sort(frames.begin(), frames.end());
    state.counters["slow_ms"] = frames.empty() ? 0.0 : frames[frames.size() * 95 / 100];
    state.counters["draw_calls"] = game.renderer.stats().drawCalls;
    state.counters["triangles"] = static_cast<double>(game.renderer.stats().triangles);
    state.SetLabel(backdrop == None ? "no world" : backdrop == Shipped ? "world as shipped" : "world whole every frame");
}
BENCHMARK(BM_StartMenuFrame)
    ->ArgName("backdrop")
    ->Arg(Shipped)
    ->Arg(WholeEveryFrame)
    ->Arg(None)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);

}  // namespace
