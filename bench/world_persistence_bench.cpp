// Terrain generation, chunk text encoding and decoding, and a whole-world save, each against a
// baseline measured in the same run; the largest frame of an autosave beside the instant save.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>

#include "content/WorldAssembly.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/storage/Storage.h"
#include "state/Global.h"
#include "world/Chunk.h"
#include "world/ChunkDataFiles.h"
#include "world/ChunkManager.h"
#include "world/Engine.h"
#include "world/TerrainGenerator.h"
#include "world/Voxel.h"

using namespace Cubrix;

namespace {

// One game scene for the whole run: 200 plain blocks, noise terrain, 16^3 chunks, world files in a
// temporary folder.
class BenchWorld {
public:
    BenchWorld() : m_folder(std::filesystem::temp_directory_path() / ("cubrix-bench-" + std::to_string(::getpid()))) {
        Log::SetPrintLevel(LogLevel::Error);
        std::filesystem::remove_all(m_folder);
        Storage::SetPersistentDataPath(m_folder.string());
        Global::SetDataPath("");
        Global::SetWorldName("Bench");
        Global::loadType = Global::LoadType::New;
        Engine::TerrainType = 0;
        Random::InitState(1);

        m_world = WorldAssembly::Build({.plainBlocks = 200, .terrain = true, .persistence = true});
        Engine& engine = *m_world.engine;
        files = m_world.files;
        engine.settings.defaultWorldSize = 4096;  // a world of 1024: every benchmark chunk lies inside
        engine.m_sourceBottomWaters = {50, 51, 52, 53, 54, 55};
        engine.m_sourceTopWaters = {60, 61, 62, 63, 64, 65};
        m_world.Activate();
        Engine::WorldSeed = 4711;  // the same hills in every run
        runner.Step();
    }
    ~BenchWorld() { std::filesystem::remove_all(m_folder); }

    Chunk& MakeChunk(const Index& index) { return m_world.MakeChunk(index); }

    uint64_t RegionBytes() const {
        uint64_t bytes = 0;
        for (const auto& entry : std::filesystem::directory_iterator(Global::WorldPath())) {
            if (entry.path().string().ends_with(",.region")) bytes += entry.file_size();
        }
        return bytes;
    }

    HeadlessRunner runner;
    ChunkDataFiles* files = nullptr;

private:
    std::filesystem::path m_folder;
    WorldAssembly m_world;
};

BenchWorld& World() {
    static BenchWorld world;
    return world;
}

// A chunk at the surface: sea floor, beaches and hills (the hills lie between heights 0 and 38).
Chunk& SurfaceChunk() {
    static Chunk& chunk = World().MakeChunk({0, 0, 0});
    return chunk;
}

void BM_TerrainGenerate(benchmark::State& state) {
    TerrainGenerator& generator = *SurfaceChunk().GetComponent<TerrainGenerator>();
    for (auto _ : state) {
        generator.InitializeGenerator();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 4096);
}
BENCHMARK(BM_TerrainGenerate);

void BM_TerrainFillBaseline(benchmark::State& state) {
    Chunk& chunk = SurfaceChunk();
    for (auto _ : state) {
        for (int x = 0; x < 16; ++x)
            for (int y = 0; y < 16; ++y)
                for (int z = 0; z < 16; ++z) chunk.SetVoxelSimple(x, y, z, static_cast<uint16_t>(y < 8 ? 16 : 0), 0);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 4096);
}
BENCHMARK(BM_TerrainFillBaseline);

void BM_CompressChunk(benchmark::State& state) {
    Chunk& chunk = SurfaceChunk();
    chunk.GetComponent<TerrainGenerator>()->InitializeGenerator();
    for (auto _ : state) benchmark::DoNotOptimize(ChunkDataFiles::CompressData(chunk));
    state.SetItemsProcessed(state.iterations() * 4096);
}
BENCHMARK(BM_CompressChunk);

void BM_DecompressChunk(benchmark::State& state) {
    Chunk& chunk = SurfaceChunk();
    chunk.GetComponent<TerrainGenerator>()->InitializeGenerator();
    const std::u16string text = ChunkDataFiles::CompressData(chunk);
    state.counters["text_units"] = static_cast<double>(text.size());
    for (auto _ : state) {
        ChunkDataFiles::DecompressData(chunk, text);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 4096);
}
BENCHMARK(BM_DecompressChunk);

void BM_ChunkCopyBaseline(benchmark::State& state) {
    Chunk& chunk = SurfaceChunk();
    chunk.GetComponent<TerrainGenerator>()->InitializeGenerator();
    VoxelArray copy(4096);
    for (auto _ : state) {
        const VoxelArray& voxels = chunk.customVoxelData();
        for (size_t i = 0; i < voxels.size(); ++i) copy[i] = voxels[i];
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 4096);
}
BENCHMARK(BM_ChunkCopyBaseline);

// The 20 x 5 x 10 chunks around the origin (1000 chunks, 8 regions).
void MakeSavedArea(BenchWorld& world) {
    SurfaceChunk();
    for (int x = -10; x < 10; ++x)
        for (int y = -2; y < 3; ++y)
            for (int z = -5; z < 5; ++z) {
                if (!ChunkManager::GetChunkComponent(x, y, z)) world.MakeChunk({x, y, z});
            }
}

void BM_SaveWorldInstant(benchmark::State& state) {
    BenchWorld& world = World();
    MakeSavedArea(world);
    state.counters["chunks"] = static_cast<double>(ChunkManager::Chunks.size());
    for (auto _ : state) {
        if (!ChunkDataFiles::SaveAllChunksInstant()) state.SkipWithError("a region file could not be written");
    }
    const uint64_t bytes = world.RegionBytes();
    state.counters["region_bytes"] = static_cast<double>(bytes);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
}
BENCHMARK(BM_SaveWorldInstant)->Unit(benchmark::kMillisecond);

// One autosave of the same area per iteration, frame by frame: the time is the largest frame
// (what a player feels), "frames" how many frames the save was spread over.
void BM_AutosaveLargestFrame(benchmark::State& state) {
    BenchWorld& world = World();
    MakeSavedArea(world);
    Engine& engine = *Engine::EngineInstance;
    state.counters["chunks"] = static_cast<double>(ChunkManager::Chunks.size());
    double frames = 0;
    for (auto _ : state) {
        engine.StartCoroutine(engine.IE_Autosave());
        double largest = 0;
        int count = 0;
        while (engine.autosaving) {
            const auto start = std::chrono::steady_clock::now();
            world.runner.Step();
            largest = std::max(largest, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            ++count;
        }
        state.SetIterationTime(largest);
        frames = count;
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_AutosaveLargestFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The same area saved in one frame, as a pause or quit does, for comparison.
void BM_SaveWorldInstantFrame(benchmark::State& state) {
    BenchWorld& world = World();
    MakeSavedArea(world);
    for (auto _ : state) Engine::SaveWorldInstant();
}
BENCHMARK(BM_SaveWorldInstantFrame)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
