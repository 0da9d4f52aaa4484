// The game scene as the player meets it, headless, with meshing on the thread pool: how long the
// spawn area takes to be meshed, the main thread's time per frame while the player walks and flies
// on and new chunks stream in, the frame of a player standing still at several view distances, and
// the peak memory of the run. Run it pinned (taskset) to see the frame a phone's cores give.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <vector>

#include "content/GameScene.h"
#include "content/Scenes.h"
#include "meshing/ChunkMeshCreator.h"
#include "platform/app/Allocator.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/core/Random.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/threads/ThreadPool.h"
#include "platform/ui/ModalPanel.h"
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

constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr int kHighestViewQuality = 2;  // the HUD's view qualities q give spawn distances 2q + 4, up to 8
constexpr int kMaxWaitFrames = 20000;
constexpr int kStandFrames = 600;
constexpr int kWorldSizeIndex = 3;  // a world wide enough that no route meets its border

// Where the memory of the loaded world lies: heap bytes of the chunks' voxels, render meshes, collision
// structures, and of the textures their materials draw with (the block atlas), in megabytes. The
// render meshes are what the chunks still hold (a mesh drops its data once drawn); the GPU figure
// is what the chunks' meshes take in the GPU's format, drawn or not.
struct MemoryBreakdown {
    double voxels = 0, renderMeshes = 0, collision = 0, textures = 0, uploadedMeshes = 0;
};

long ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// Counts capacity rather than size, so the slack a list keeps after growing is included. Only the
// list's own storage is counted, not memory its elements may own elsewhere.
template <class T>
double Bytes(const std::vector<T>& list) {
    return static_cast<double>(list.capacity() * sizeof(T));
}

MemoryBreakdown MeasureWorld() {
    MemoryBreakdown memory;
    std::vector<const Texture*> textures;
    std::vector<const CollisionMesh*> shapes;
    std::vector<const VoxelArray*> sharedVoxels;  // counted once, however many chunks share them
    for (GameObject* object : Runtime::Current().LiveObjects()) {
        if (Chunk* chunk = object->GetComponent<Chunk>()) {
            const VoxelArray* voxels = &chunk->customVoxelData();
            if (!chunk->SharesVoxels()) memory.voxels += Bytes(*voxels);
            else if (std::find(sharedVoxels.begin(), sharedVoxels.end(), voxels) == sharedVoxels.end())
                sharedVoxels.push_back(voxels);
        }
        if (MeshFilter* filter = object->GetComponent<MeshFilter>(); filter && filter->mesh &&
                                                                    object->GetComponent<Chunk>()) {
            const Mesh& mesh = *filter->mesh;
            memory.renderMeshes += Bytes(mesh.vertices) + Bytes(mesh.uv) + Bytes(mesh.normals) + Bytes(mesh.colors);
            for (int i = 0; i < mesh.subMeshCount(); ++i) memory.renderMeshes += Bytes(mesh.GetTriangles(i));
            if (const PackedMesh* packed = mesh.packed()) {
                memory.renderMeshes += static_cast<double>(packed->bytes());
                const size_t indexBytes = packed->wideIndices() ? sizeof(uint32_t) : sizeof(uint16_t);
                memory.uploadedMeshes += static_cast<double>(packed->vertexCount * static_cast<size_t>(packed->stride));
                for (int i = 0; i < mesh.subMeshCount(); ++i)
                    memory.uploadedMeshes += static_cast<double>(mesh.IndexCount(i) * indexBytes);
            }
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
    for (const VoxelArray* voxels : sharedVoxels) memory.voxels += Bytes(*voxels);
    for (const CollisionMesh* shape : shapes) memory.collision += static_cast<double>(MemoryBytes(*shape));
    for (const Texture* texture : textures) memory.textures += Bytes(texture->rgba);
    const double megabyte = 1024.0 * 1024.0;
    return {memory.voxels / megabyte, memory.renderMeshes / megabyte, memory.collision / megabyte,
            memory.textures / megabyte, memory.uploadedMeshes / megabyte};
}

// Takes the list by value, so sorting leaves the caller's frame order alone. The rank is rounded
// down: with 2000 values, a share of 0.5 gives 999.5 and picks index 999, and 0.99 picks index
// 1979. The list must not be empty, as size() - 1 would wrap around.
double Percentile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    const auto at = static_cast<size_t>(share * static_cast<double>(values.size() - 1));
    return values[at];
}

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// A fresh world ("BenchWorld") in the game scene, its spawn area meshed and the player placed.
class BenchGame {
public:
    BenchGame(int terrainType, int spawnDistance) {
        std::filesystem::remove_all(DataPath());
        std::filesystem::create_directories(DataPath());
        Global::SetDataPath(DataPath().string());
        PlayerPrefs::Reload();
        ObscuredPrefs::Reload();
        // The widest quality within the distance, so a short distance never spawns a wider area first.
        PlayerPrefs::SetInt(PreferenceKeys::Quality, std::clamp((spawnDistance - 4) / 2, 0, kHighestViewQuality));
        Random::InitState(7);

        RegisterScenes(m_runner.runtime());
        GameScene::ChooseWorld("BenchWorld");
        Engine::TerrainType = terrainType;
        Global::WorldSizeIndex = kWorldSizeIndex;
        const Clock::time_point sceneStart = Clock::now();
        m_runner.LoadScene(GameScene::Index);
        m_runner.Step(kFrameSeconds);
        // The HUD offers distances up to 8; farther ones are set on the engine, as the HUD would.
        // The sequence already running keeps the distance it started with, so ask again.
        if (spawnDistance != Engine::ChunkSpawnDistance) {
            Engine::ApplyChunkSpawnDistance(spawnDistance);
            if (Global::playerController) ChunkManager::SpawnChunks(Global::playerController->transform().position());
        }
        m_runner.RunUntil(AreaSettled, kMaxWaitFrames, kFrameSeconds);
        m_spawnMeshedSeconds = Seconds(sceneStart);
        m_runner.RunUntil([] { return Global::playerController && Global::playerController->bLoaded; },
                          kMaxWaitFrames, kFrameSeconds);
        // A first start offers the day's gift in a box that holds the game; the player closes it.
        for (int tries = 0; tries < 10 && ModalPanel::AnyOpen(); ++tries) {
            m_runner.input().KeyDown(KeyCode::Escape);
            m_runner.Step(kFrameSeconds);
            m_runner.input().KeyUp(KeyCode::Escape);
            m_runner.Step(kFrameSeconds);
        }
        // Placing the player may have moved it into another chunk and so asked for another area.
        m_settled = m_runner.RunUntil(AreaSettled, kMaxWaitFrames, kFrameSeconds);
        m_runner.Step(kFrameSeconds);
        getrusage(RUSAGE_SELF, &m_spawned);
    }
    ~BenchGame() {
        Global::SetDataPath({});
        std::filesystem::remove_all(DataPath());
    }
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    HeadlessRunner& runner() { return m_runner; }
    PlayerController& player() { return *Global::playerController; }

    // Steps `frames` frames and keeps the main thread's time of each.
    void Play(int frames) {
        m_frameMs.reserve(m_frameMs.size() + static_cast<size_t>(frames));
        for (int frame = 0; frame < frames; ++frame) {
            const Clock::time_point begin = Clock::now();
            m_runner.Step(kFrameSeconds);
            m_frameMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - begin).count());
        }
    }

    void Report(benchmark::State& state) const {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        const Renderer* renderer = Renderer::Current();
        const MemoryBreakdown memory = MeasureWorld();
        state.counters["spawn_meshed_s"] = m_spawnMeshedSeconds;
        state.counters["area_settled"] = m_settled ? 1.0 : 0.0;  // 0: the frames include a spawn sequence
        state.counters["frame_median_ms"] = Percentile(m_frameMs, 0.5);
        state.counters["frame_p99_ms"] = Percentile(m_frameMs, 0.99);
        state.counters["frame_p99.9_ms"] = Percentile(m_frameMs, 0.999);
        state.counters["frame_worst_ms"] = *std::max_element(m_frameMs.begin(), m_frameMs.end());
        state.counters["frame_budget_ms"] = 1000.0 / static_cast<double>(Engine::TargetFPS);
        state.counters["spawn_distance"] = Engine::ChunkSpawnDistance;
        state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
        state.counters["spawn_peak_rss_mb"] = static_cast<double>(m_spawned.ru_maxrss) / 1024.0;
        state.counters["triangles_drawn"] = renderer ? static_cast<double>(renderer->stats().triangles) : 0.0;
        state.counters["renderers_visible"] = renderer ? renderer->stats().visibleRenderers : 0;
        state.counters["renderers_culled"] = renderer ? renderer->stats().culledRenderers : 0;
        state.counters["live_objects"] = static_cast<double>(Runtime::Current().ObjectCount());
        state.counters["voxels_mb"] = memory.voxels;
        state.counters["render_meshes_mb"] = memory.renderMeshes;
        state.counters["render_meshes_gpu_mb"] = memory.uploadedMeshes;
        state.counters["collision_mb"] = memory.collision;
        state.counters["textures_mb"] = memory.textures;
        state.counters["workers"] = ThreadPool::Shared().WorkerCount();
        const Allocator::ReturnCost returns = Allocator::ReturnsSoFar();
        state.counters["memory_returns"] = returns.count;
        state.counters["memory_return_worst_ms"] = 1000.0 * returns.worstSeconds;
        state.counters["memory_return_worst_cpu_ms"] = 1000.0 * returns.worstProcessorSeconds;
        state.counters["end_rss_mb"] = static_cast<double>(ResidentBytes()) / (1024.0 * 1024.0);
    }

private:
    // The area around the player is meshed, no request waits for a sequence, and every chunk left
    // outside it has gone.
    static bool AreaSettled() {
        const ChunkManager* manager = Engine::ChunkManagerInstance.get();
        if (!manager || manager->SpawnQueue != 0 || !ChunkManager::SpawnAreaMeshed()) return false;
        std::lock_guard lock(ChunkManager::ChunksLock);
        return std::none_of(ChunkManager::Chunks.begin(), ChunkManager::Chunks.end(),
                            [](const auto& entry) { return entry.second && entry.second->FlaggedToRemove; });
    }

    static std::filesystem::path DataPath() { return std::filesystem::temp_directory_path() / "cubrix_game_bench"; }

    HeadlessRunner m_runner;
    double m_spawnMeshedSeconds = 0.0;
    bool m_settled = false;
    rusage m_spawned{};
    std::vector<double> m_frameMs;
};

double HorizontalDistance(glm::vec3 from, glm::vec3 to) { return glm::length(glm::vec2(to.x - from.x, to.z - from.z)); }

// Holds the forward key for the route's time; the player's own mover moves it, so the distance
// actually covered is reported beside the frames.
void MoveForward(benchmark::State& state, BenchGame& game, float metres, float metresPerSecond) {
    const glm::vec3 start = game.player().transform().position();
    game.runner().input().KeyDown(KeyCode::W);
    game.Play(static_cast<int>(metres / metresPerSecond / kFrameSeconds));
    game.runner().input().KeyUp(KeyCode::W);
    game.runner().Step(kFrameSeconds);
    state.counters["distance_moved_m"] = HorizontalDistance(start, game.player().transform().position());
    game.Report(state);
}

// Walking at 4 m/s over a flat world, so nothing on the route stops the player.
void BM_WalkThroughTheGameScene(benchmark::State& state) {
    for (auto _ : state) {
        BenchGame game(1, 8);
        MoveForward(state, game, 120.0f, game.player().forwardSpeed);
    }
}
BENCHMARK(BM_WalkThroughTheGameScene)->Iterations(1)->Unit(benchmark::kSecond);

// Flying at 12 m/s above the hills, high enough that no hill is in the way.
void BM_FlyOverTheGameScene(benchmark::State& state) {
    constexpr float kFlyingSpeed = 12.0f;
    constexpr float kFlyingHeight = 40.0f;  // over the hills, and the ground still within the chunks kept
    for (auto _ : state) {
        BenchGame game(0, 8);
        PlayerController& player = game.player();
        player.bCanFly = true;
        player.m_flyingSpeed = kFlyingSpeed / player.forwardSpeed;
        const glm::vec3 at = player.transform().position();
        player.transform().SetPosition({at.x, kFlyingHeight, at.z});
        MoveForward(state, game, 400.0f, kFlyingSpeed);
    }
}
BENCHMARK(BM_FlyOverTheGameScene)->Iterations(1)->Unit(benchmark::kSecond);

// A player standing still: the frame's cost of the world around it, by view distance.
void BM_StandInTheGameScene(benchmark::State& state) {
    for (auto _ : state) {
        BenchGame game(0, static_cast<int>(state.range(0)));
        game.Play(kStandFrames);
        game.Report(state);
    }
}
BENCHMARK(BM_StandInTheGameScene)->Arg(4)->Arg(8)->Arg(12)->Arg(16)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
