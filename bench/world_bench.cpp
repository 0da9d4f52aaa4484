// The chunk manager's spawn sequence and the memory a loaded chunk takes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <vector>

#include "content/WorldAssembly.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "state/Global.h"
#include "world/Chunk.h"
#include "world/ChunkManager.h"
#include "world/Engine.h"
#include "world/TerrainGenerator.h"
#include "world/Voxel.h"

// Live heap bytes of the program, so a chunk's footprint can be read off before and after.
namespace {
std::atomic<long long> g_liveBytes{0};
constexpr size_t HeaderSize = alignof(std::max_align_t);

void* CountedAlloc(size_t size) {
    void* block = std::malloc(size + HeaderSize);
    if (!block) return nullptr;
    *static_cast<size_t*>(block) = size;
    g_liveBytes += static_cast<long long>(size);
    return static_cast<char*>(block) + HeaderSize;
}

// Out of line: inlined into operator delete, GCC mistakes the free for a mismatched delete.
[[gnu::noinline]] void CountedFree(void* pointer) {
    if (!pointer) return;
    void* block = static_cast<char*>(pointer) - HeaderSize;
    g_liveBytes -= static_cast<long long>(*static_cast<size_t*>(block));
    std::free(block);
}
}  // namespace

void* operator new(size_t size) {
    if (void* p = CountedAlloc(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](size_t size) { return operator new(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return CountedAlloc(size); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return CountedAlloc(size); }
void operator delete(void* p) noexcept { CountedFree(p); }
void operator delete[](void* p) noexcept { CountedFree(p); }
void operator delete(void* p, size_t) noexcept { CountedFree(p); }
void operator delete[](void* p, size_t) noexcept { CountedFree(p); }

using namespace Cubrix;

namespace {

constexpr int SideLength = 16;
constexpr int SpawnRadius = 8;
constexpr float HeightRange = 2.0f;
constexpr int TargetFps = 60;

// The game scene's world part: engine object with the chunk template (noise terrain, no meshing).
struct WorldScene {
    HeadlessRunner runner;
    WorldAssembly world;
    Engine* engine = nullptr;
    ChunkManager* manager = nullptr;
    GameObject* chunkTemplate = nullptr;

    explicit WorldScene(bool withGenerator) {
        Global::loadType = Global::LoadType::New;
        Global::WorldSizeIndex = 2;  // 512 wide: the whole spawn area lies inside the world
        Engine::WorldSeed = 4711;  // so no seed file is written
        world = WorldAssembly::Build({.plainBlocks = 200,
                                      .materials = std::vector<std::shared_ptr<Material>>(1),
                                      .terrain = withGenerator});
        engine = world.engine;
        manager = world.manager;
        chunkTemplate = world.chunkTemplate;
        engine->m_sourceTopWaters.assign(8, 30);
        engine->m_sourceBottomWaters.assign(8, 31);
        engine->settings.chunkSideLength = SideLength;
        engine->settings.chunkSpawnDistance = SpawnRadius;
        engine->settings.heightRange = HeightRange;
        engine->settings.targetFPS = TargetFps;
        engine->settings.saveVoxelData = false;
        engine->settings.generateMeshes = false;
        world.Activate();
        runner.Step();
    }
};

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Frames and real seconds until every chunk of the spawn area around the origin exists with data.
void BM_SpawnSequence(benchmark::State& state) {
    double frames = 0, seconds = 0, longestFrame = 0, chunks = 0;
    for (auto _ : state) {
        state.PauseTiming();
        WorldScene scene(true);
        state.ResumeTiming();
        ChunkManager::SpawnChunks(0, 0, 0);
        int frameCount = 0;
        double total = 0, longest = 0;
        while (!scene.manager->Done) {
            const auto start = std::chrono::steady_clock::now();
            scene.runner.Step(1.0f / TargetFps);
            const double frame = Seconds(std::chrono::steady_clock::now() - start);
            total += frame;
            longest = std::max(longest, frame);
            ++frameCount;
        }
        state.PauseTiming();
        frames += frameCount;
        seconds += total;
        longestFrame = std::max(longestFrame, longest);
        chunks = static_cast<double>(ChunkManager::Chunks.size());
        state.ResumeTiming();
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["frames"] = frames / runs;
    state.counters["seconds"] = seconds / runs;
    state.counters["longestFrameMs"] = longestFrame * 1000.0;
    state.counters["budgetMs"] = 1000.0 / TargetFps;
    state.counters["chunks"] = chunks;
}
BENCHMARK(BM_SpawnSequence)->Unit(benchmark::kMillisecond)->Iterations(3);

// Baseline: the same chunks made and generated in one loop, without sequence, links or budget.
void BM_SpawnAllAtOnceBaseline(benchmark::State& state) {
    double chunks = 0;
    for (auto _ : state) {
        state.PauseTiming();
        WorldScene scene(true);
        std::vector<Index> cells;
        for (int x = -SpawnRadius; x <= SpawnRadius; ++x)
            for (int y = -static_cast<int>(HeightRange); y <= static_cast<int>(HeightRange); ++y)
                for (int z = -SpawnRadius; z <= SpawnRadius; ++z)
                    if (SpawnRadius * 1.3f > static_cast<float>(std::abs(x) + std::abs(z))) cells.emplace_back(x, y, z);
        state.ResumeTiming();
        for (const Index& cell : cells) Instantiate(*scene.chunkTemplate, cell.ToVector3(), glm::quat(1, 0, 0, 0));
        state.PauseTiming();
        chunks = static_cast<double>(cells.size());
        state.ResumeTiming();
    }
    state.counters["chunks"] = chunks;
}
BENCHMARK(BM_SpawnAllAtOnceBaseline)->Unit(benchmark::kMillisecond)->Iterations(3);

// Every chunk of one column of the game's spawn range (the player at height 16: chunk layers -2 to 4),
// generated in turn; each run takes another column, so no noise height is known from an earlier one.
void BM_TerrainColumn(benchmark::State& state) {
    WorldScene scene(true);
    std::vector<Chunk*> column;
    for (int y = -2; y <= 4; ++y)
        column.push_back(Instantiate(*scene.chunkTemplate, glm::vec3(0, y, 0), glm::quat(1, 0, 0, 0)).GetComponent<Chunk>());
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const int x = run % 32 - 16, z = run / 32 % 32 - 16;
        ++run;
        for (Chunk* chunk : column) {
            chunk->transform().SetPosition(glm::vec3(x, chunk->ChunkIndex.y, z) * static_cast<float>(SideLength));
            std::fill(chunk->WritableVoxels().begin(), chunk->WritableVoxels().end(), CustomVoxelData{});
        }
        state.ResumeTiming();
        for (Chunk* chunk : column) chunk->GetComponent<TerrainGenerator>()->InitializeGenerator();
        benchmark::ClobberMemory();
    }
    state.counters["chunks"] = static_cast<double>(column.size());
}
BENCHMARK(BM_TerrainColumn)->Unit(benchmark::kMicrosecond);

// The floor for generating a chunk: every voxel written once, ground in the lower layers.
void BM_TerrainFillBaseline(benchmark::State& state) {
    WorldScene scene(false);
    Chunk& chunk = *Instantiate(*scene.chunkTemplate, glm::vec3(0, 0, 0), glm::quat(1, 0, 0, 0)).GetComponent<Chunk>();
    VoxelArray& voxels = chunk.WritableVoxels();
    for (auto _ : state) {
        for (size_t i = 0; i < voxels.size(); ++i) {
            voxels[i].data = i / SideLength % SideLength < SideLength / 2 ? TerrainGenerator::GroundBlock : 0;
            voxels[i].dir = 0;
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_TerrainFillBaseline)->Unit(benchmark::kMicrosecond);

// Live heap bytes per loaded chunk (voxels, links, object, components, registry entry), no meshes.
void BM_ChunkMemory(benchmark::State& state) {
    constexpr int Count = 256;
    double perChunk = 0;
    for (auto _ : state) {
        WorldScene scene(false);
        scene.runner.Step();
        const long long before = g_liveBytes.load();
        for (int i = 0; i < Count; ++i) {
            Chunk& chunk = *Instantiate(*scene.chunkTemplate, glm::vec3(i % 16, i / 16, 0), glm::quat(1, 0, 0, 0))
                                .GetComponent<Chunk>();
            chunk.GetNeighbors();
        }
        perChunk = static_cast<double>(g_liveBytes.load() - before) / Count;
    }
    state.counters["bytesPerChunk"] = perChunk;
    state.counters["voxelBytes"] = static_cast<double>(SideLength * SideLength * SideLength * sizeof(CustomVoxelData));
}
BENCHMARK(BM_ChunkMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
