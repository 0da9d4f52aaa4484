// The game scene as the player meets it, headless, with meshing on the thread pool: how long the
// spawn area takes to be meshed, the main thread's time per frame while the player walks straight
// on at view distance 8, and the peak memory of the run.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "content/GameScene.h"
#include "content/Scenes.h"
#include "meshing/ChunkMeshCreator.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/core/Random.h"
#include "platform/prefs/ObscuredPrefs.h"
#include "platform/prefs/PlayerPrefs.h"
#include "player/PlayerController.h"
#include "shell/Global.h"
#include "shell/PreferenceKeys.h"
#include "world/Chunk.h"
#include "world/ChunkManager.h"
#include "world/Engine.h"

namespace {

using namespace Cubrix;
using Clock = std::chrono::steady_clock;

constexpr int kWalkFrames = 2000;
constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr float kWalkSpeed = 4.0f;     // the player's forward speed
constexpr int kViewQuality = 2;        // spawn distance 2q + 4 = 8
constexpr int kMaxWaitFrames = 20000;

double Percentile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    const auto at = static_cast<size_t>(share * static_cast<double>(values.size() - 1));
    return values[at];
}

void BM_WalkThroughTheGameScene(benchmark::State& state) {
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "cubrix_game_bench";
    for (auto _ : state) {
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        Global::SetDataPath(data.string());
        PlayerPrefs::Reload();
        ObscuredPrefs::Reload();
        PlayerPrefs::SetInt(PreferenceKeys::Quality, kViewQuality);
        Random::InitState(7);

        HeadlessRunner runner;
        RegisterScenes(runner.runtime());
        GameScene::ChooseWorld("BenchWorld");
        const Clock::time_point sceneStart = Clock::now();
        runner.LoadScene(GameScene::Index);
        runner.RunUntil(ChunkManager::SpawnAreaMeshed, kMaxWaitFrames, kFrameSeconds);
        const double spawnMeshedSeconds = std::chrono::duration<double>(Clock::now() - sceneStart).count();
        runner.RunUntil([] { return Global::playerController && Global::playerController->bLoaded; }, kMaxWaitFrames,
                        kFrameSeconds);

        Transform& player = GameObject::Find(GameScene::PlayerObjectName)->transform();
        std::vector<double> frameMs;
        frameMs.reserve(kWalkFrames);
        for (int frame = 0; frame < kWalkFrames; ++frame) {
            player.SetPosition(player.position() + glm::vec3(0.0f, 0.0f, kWalkSpeed * kFrameSeconds));
            const Clock::time_point begin = Clock::now();
            runner.Step(kFrameSeconds);
            frameMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - begin).count());
        }

        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        state.counters["spawn_meshed_s"] = spawnMeshedSeconds;
        state.counters["frame_median_ms"] = Percentile(frameMs, 0.5);
        state.counters["frame_p99_ms"] = Percentile(frameMs, 0.99);
        state.counters["frame_worst_ms"] = *std::max_element(frameMs.begin(), frameMs.end());
        state.counters["frame_budget_ms"] = 1000.0 / static_cast<double>(Engine::TargetFPS);
        state.counters["spawn_distance"] = Engine::ChunkSpawnDistance;
        state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    }
    Global::SetDataPath({});
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_WalkThroughTheGameScene)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
