// Creatures in the game scene, headless: the main thread's time per frame with 0, 50, 100 and 200
// creatures of every kind standing within 15 units of a still player (all awake), and the cost of
// one creature in a frame against the frame without creatures. Frames are timed in the main
// thread's own CPU time, so other busy programs on the machine do not count.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <vector>

#include "content/GameScene.h"
#include "content/Scenes.h"
#include "creatures/VoxelCharacterEvents.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/core/Random.h"
#include "platform/prefs/ObscuredPrefs.h"
#include "platform/prefs/PlayerPrefs.h"
#include "player/CharacterData.h"
#include "player/PlayerController.h"
#include "state/Global.h"
#include "world/Chunk.h"
#include "world/ChunkManager.h"
#include "world/Engine.h"
#include "world/Voxel.h"

namespace {

using namespace Cubrix;

double ThreadMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr int kSettleFrames = 60;
constexpr int kMeasuredFrames = 600;
constexpr int kMaxWaitFrames = 20000;
constexpr uint16_t kFirstCreatureBlock = 900;  // cow, pig, sheep, parrot, seagull, clownfish, blue tang
constexpr int kCreatureKinds = 7;
constexpr float kSpreadRadius = 15.0f;

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

std::optional<glm::vec3> GroundAbove(float x, float z) {
    Engine::EngineInstance->m_rayCastCallCount = 0;
    std::optional<VoxelInfo> hit = Engine::VoxelRaycast({x, 60.0f, z}, {0, -1, 0}, 90.0f, false);
    if (!hit || !hit->adjacentIndex) return std::nullopt;
    return hit->chunk->VoxelIndexToPosition(*hit->adjacentIndex);
}

// The median main-thread time of a frame with `creatures` creatures around the player.
double MedianFrameMs(int creatures) {
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "cubrix_creatures_bench";
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    Global::SetDataPath(data.string());
    PlayerPrefs::Reload();
    ObscuredPrefs::Reload();
    Random::InitState(7);

    double median = 0.0;
    {
        HeadlessRunner runner;
        RegisterScenes(runner.runtime());
        GameScene::ChooseWorld("BenchWorld");
        runner.LoadScene(GameScene::Index);
        runner.RunUntil(ChunkManager::SpawnAreaMeshed, kMaxWaitFrames, kFrameSeconds);
        runner.RunUntil([] { return Global::playerController && Global::playerController->bLoaded; }, kMaxWaitFrames,
                        kFrameSeconds);
        const glm::vec3 centre = Global::playerController->transform().position();
        for (int i = 0; i < creatures; ++i) {
            const float angle = static_cast<float>(i) * 2.39996f;  // golden-angle spiral fills the disc
            const float radius = kSpreadRadius * std::sqrt((static_cast<float>(i) + 0.5f) / static_cast<float>(creatures));
            const auto id = static_cast<uint16_t>(kFirstCreatureBlock + i % kCreatureKinds);
            if (std::optional<glm::vec3> at =
                    GroundAbove(centre.x + radius * std::cos(angle), centre.z + radius * std::sin(angle)))
                Engine::Blocks[id]->GetComponent<VoxelCharacterEvents>()->SpawnCharacter(*at, id);
        }
        runner.RunFrames(kSettleFrames, kFrameSeconds);
        std::vector<double> frameMs;
        frameMs.reserve(kMeasuredFrames);
        for (int frame = 0; frame < kMeasuredFrames; ++frame) {
            const double begin = ThreadMs();
            runner.Step(kFrameSeconds);
            frameMs.push_back(ThreadMs() - begin);
        }
        median = Median(frameMs);
    }
    Global::SetDataPath({});
    std::filesystem::remove_all(data);
    return median;
}

void BM_CreaturesNearThePlayer(benchmark::State& state) {
    const int creatures = static_cast<int>(state.range(0));
    for (auto _ : state) {
        const double without = MedianFrameMs(0);
        const double with = MedianFrameMs(creatures);
        const double creatureMs = std::max(0.0, with - without);
        state.counters["frame_ms"] = with;
        state.counters["frame_without_ms"] = without;
        state.counters["creatures_ms"] = creatureMs;
        state.counters["per_creature_us"] = 1000.0 * creatureMs / creatures;
        state.counters["budget_share_pct"] = 100.0 * creatureMs / (1000.0 / 60.0);
    }
}
BENCHMARK(BM_CreaturesNearThePlayer)->Arg(50)->Arg(100)->Arg(200)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
