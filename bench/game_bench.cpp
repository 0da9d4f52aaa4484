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
#include "platform/physics/MeshCollider.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/threads/ThreadPool.h"
#include "platform/prefs/ObscuredPrefs.h"
#include "platform/prefs/PlayerPrefs.h"
#include "player/PlayerController.h"
#include "state/Global.h"
#include "state/PreferenceKeys.h"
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

// Where the memory of the loaded world lies: heap bytes of the chunks' voxels, render meshes, collision
// structures, and of the textures their materials draw with (the block atlas), in megabytes.
struct MemoryBreakdown {
    double voxels = 0, renderMeshes = 0, collision = 0, textures = 0;
};

template <class T>
double Bytes(const std::vector<T>& list) {
    return static_cast<double>(list.capacity() * sizeof(T));
}

MemoryBreakdown MeasureWorld() {
    MemoryBreakdown memory;
    std::vector<const Texture*> textures;
    std::vector<const CollisionMesh*> shapes;
    for (GameObject* object : Runtime::Current().LiveObjects()) {
        if (Chunk* chunk = object->GetComponent<Chunk>()) memory.voxels += Bytes(chunk->customVoxelData());
        if (MeshFilter* filter = object->GetComponent<MeshFilter>(); filter && filter->mesh &&
                                                                    object->GetComponent<Chunk>()) {
            const Mesh& mesh = *filter->mesh;
            memory.renderMeshes += Bytes(mesh.vertices) + Bytes(mesh.uv) + Bytes(mesh.normals) + Bytes(mesh.colors);
            for (int i = 0; i < mesh.subMeshCount(); ++i) memory.renderMeshes += Bytes(mesh.GetTriangles(i));
        }
        if (MeshRenderer* renderer = object->GetComponent<MeshRenderer>())
            for (const auto& material : renderer->materials)
                if (material && material->texture &&
                    std::find(textures.begin(), textures.end(), material->texture.get()) == textures.end())
                    textures.push_back(material->texture.get());
        if (MeshCollider* collider = object->GetComponent<MeshCollider>(); collider && collider->sharedMesh() &&
            std::find(shapes.begin(), shapes.end(), collider->sharedMesh().get()) == shapes.end())
            shapes.push_back(collider->sharedMesh().get());
    }
    for (const CollisionMesh* shape : shapes) memory.collision += static_cast<double>(MemoryBytes(*shape));
    for (const Texture* texture : textures) memory.textures += Bytes(texture->rgba);
    const double megabyte = 1024.0 * 1024.0;
    return {memory.voxels / megabyte, memory.renderMeshes / megabyte, memory.collision / megabyte,
            memory.textures / megabyte};
}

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

        runner.Step(kFrameSeconds);
        const Renderer* renderer = Renderer::Current();
        const double trianglesDrawn = renderer ? static_cast<double>(renderer->stats().triangles) : 0.0;
        const MemoryBreakdown memory = MeasureWorld();
        rusage spawned{};
        getrusage(RUSAGE_SELF, &spawned);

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
        state.counters["spawn_peak_rss_mb"] = static_cast<double>(spawned.ru_maxrss) / 1024.0;
        state.counters["triangles_drawn"] = trianglesDrawn;
        state.counters["voxels_mb"] = memory.voxels;
        state.counters["render_meshes_mb"] = memory.renderMeshes;
        state.counters["collision_mb"] = memory.collision;
        state.counters["textures_mb"] = memory.textures;
        state.counters["workers"] = ThreadPool::Shared().WorkerCount();
    }
    Global::SetDataPath({});
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_WalkThroughTheGameScene)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
