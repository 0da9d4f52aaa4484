// Chunk mesh builds: one terrain chunk against a copy of its output, the worst case, and the pool.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "content/BlockSet.h"
#include "content/BlockShapes.h"
#include "content/SceneSettings.h"
#include "meshing/ChunkMeshCreator.h"
#include "meshing/MeshBuildJob.h"
#include "content/WorldAssembly.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/threads/ThreadPool.h"
#include "state/Global.h"
#include "world/Chunk.h"
#include "world/ChunkExtension.h"
#include "world/ChunkManager.h"
#include "world/Engine.h"
#include "world/TerrainGenerator.h"

namespace Cubrix {
namespace {

// The shipped block set and a terrain chunk template, without saving, in a headless runtime.
struct World {
    // Declared before world on purpose: members are destroyed in reverse order, so the assembled
    // world goes first and the runner it lives in goes last.
    HeadlessRunner runner;
    WorldAssembly world;

    // Seeds, load type and terrain type are set before the world is built, and the engine's
    // settings before Activate, so the world already has them when it goes live. The Step at the
    // end runs one frame, so callers get a world that has started.
    explicit World(int spawnDistance, bool meshes) {
        Log::SetPrintLevel(LogLevel::Error);
        // Plants and trees are placed at random: the same draws give every benchmark the same chunk.
        Random::InitState(1);
        Global::loadType = Global::LoadType::New;
        Engine::WorldSeed = 12345;
        Engine::TerrainType = 0;
        const BlockTable table = BlockTable::LoadShipped();
        world = WorldAssembly::Build(
            {.materials = BlockSet::CreateChunkMaterials(nullptr), .meshing = true, .terrain = true});
        Engine& engine = *world.engine;
        BlockSet::Configure(engine, table);
        WorldAssembly::UseGameTerrain(engine);
        engine.settings.saveVoxelData = false;
        // The world is built with meshing = true either way; this switch is what differs. With
        // false, the benchmarks create and run their own jobs, and only the spawn-area benchmark
        // passes true.
        engine.settings.generateMeshes = meshes;
        engine.settings.chunkSpawnDistance = spawnDistance;
        world.Activate();
        runner.Step();
    }

    Chunk& MakeChunk(Index at) { return world.MakeChunk(at); }
};

// Fills in by hand what a build needs: the voxel view, side length, block table, one empty index
// list per submesh and the collider cube. Callers take a new job for every build, because they
// move the output away or drop the job afterwards.
std::unique_ptr<MeshBuildJob> WorkerFor(Chunk& chunk) {
    auto worker = std::make_unique<MeshBuildJob>(chunk.GetVoxelView(), std::make_shared<std::atomic<bool>>(true));
    worker->SideLength = chunk.SideLength;
    worker->BlockTable = MeshBlockTable::Current();
    worker->Output.Faces.assign(static_cast<size_t>(ChunkSubmesh::Count), {});
    auto cube = BuildColliderCube();
    worker->m_cubeVertices = cube->vertices;
    worker->m_cubeTriangles = cube->triangles();
    // Written out, not read from cube->vertices, so a collider cube with another vertex count
    // needs a change here and in BM_MeshBuildWorstCase.
    worker->m_cubeVertexCount = 8;
    return worker;
}

// Chunks of the seed's terrain worth measuring, found once: the first layer's chunk with the most
// sea water on top of its ground, and the second layer's chunk that a hillside crosses most.
struct ChosenChunks {
    Index sea, hill;
};
// The search runs on the first call only and its result is kept for the whole process. Callers
// pass Chosen() as an argument, so it is evaluated, and the search's own World destroyed, before
// the benchmark body creates its World. Calling it while another World is alive would put two
// runners in the process at once.
const ChosenChunks& Chosen() {
    static const ChosenChunks chosen = [] {
        World world{0, false};
        const uint16_t water = Engine::EngineInstance->m_sourceBottomWaters[TerrainGenerator::WaterLevelEntry];
        ChosenChunks found{Index(0, 0, 0), Index(0, 1, 0)};
        // Start values that any candidate beats: a chunk with no water still has 0 > -1, and no
        // chunk's distance from half full comes near 2^30.
        int mostWater = -1, bestHillside = 1 << 30;
        // 13 x 13 columns of two layers, so 338 chunks are made and counted, with a frame stepped
        // after each one before its voxels are read.
        for (int x = -6; x <= 6; ++x)
            for (int z = -6; z <= 6; ++z)
                for (int y = 0; y <= 1; ++y) {
                    Chunk& chunk = world.MakeChunk(Index(x, y, z));
                    world.runner.Step();
                    int waterCount = 0, filled = 0;
                    for (const CustomVoxelData& voxel : chunk.customVoxelData()) {
                        // Both sums add a bool, so each match counts as 1. Anything other than
                        // block 0 counts as filled.
                        waterCount += voxel.data == water;
                        filled += voxel.data != 0;
                    }
                    // The strict comparison keeps the first chunk in scan order on a tie, so the
                    // choice stays the same from run to run.
                    if (y == 0 && waterCount > mostWater) {
                        mostWater = waterCount;
                        found.sea = Index(x, y, z);
                    }
                    // Distance from being exactly half full; the smallest wins, as a chunk that is
                    // nearly all air or all ground has little slope in it. If a chunk had 4096
                    // voxels, 2100 filled would give 52 and 500 filled would give 1548, so the
                    // first would be chosen.
                    const int hillside = std::abs(filled - chunk.GetDataLength() / 2);
                    if (y == 1 && waterCount == 0 && hillside < bestHillside) {
                        bestHillside = hillside;
                        found.hill = Index(x, y, z);
                    }
                }
        return found;
    }();
    return chosen;
}

// A chunk with all six neighbours present and a worker ready to build it.
struct SurfaceChunk {
    World world{0, false};
    Chunk* centre = nullptr;

    // All seven chunks are made before the single Step, so that frame sees the centre together
    // with its neighbours. The centre pointer stays usable only as long as this struct's world.
    explicit SurfaceChunk(Index at = Index(0, 0, 0)) {
        centre = &world.MakeChunk(at);
        for (int d = 0; d < DirectionCount; ++d) world.MakeChunk(centre->GetAdjacentIndex(centre->ChunkIndex, static_cast<Direction>(d)));
        world.runner.Step();
    }

    std::unique_ptr<MeshBuildJob> Worker() { return WorkerFor(*centre); }
};

// Sums collider and render indices, three to a triangle, whereas ReportOutput gives triangles. 300
// render and 150 collider indices show here as 450, and there as 100 and 50.
size_t Indices(const ChunkMeshResult& out) {
    size_t total = out.SolidColliderFaces.size();
    for (const auto& list : out.Faces) total += list.size();
    return total;
}

void ReportOutput(benchmark::State& state, const ChunkMeshResult& out) {
    size_t renderTriangles = 0;
    for (const auto& list : out.Faces) renderTriangles += list.size() / 3;
    state.counters["vertices"] = static_cast<double>(out.Vertices.size());
    state.counters["triangles"] = static_cast<double>(renderTriangles);
    state.counters["colliderTriangles"] = static_cast<double>(out.SolidColliderFaces.size() / 3);
    state.counters["noCollideCubes"] = static_cast<double>(out.NoCollideCubes.size());
}

// Creating the job is inside the timed loop, so its setup counts as part of the build. The output
// is moved, not copied, into last, which lets the final iteration's sizes be reported once timing
// is over.
void MeshBuild(benchmark::State& state, Index at) {
    SurfaceChunk chunk(at);
    ChunkMeshResult last;
    for (auto _ : state) {
        auto worker = chunk.Worker();
        worker->BuildChunk();
        benchmark::DoNotOptimize(worker->Output.Vertices.data());
        last = std::move(worker->Output);
    }
    ReportOutput(state, last);
}
void BM_MeshBuildTerrain(benchmark::State& state) { MeshBuild(state, Index(0, 0, 0)); }
BENCHMARK(BM_MeshBuildTerrain)->Unit(benchmark::kMicrosecond);
void BM_MeshBuildSea(benchmark::State& state) { MeshBuild(state, Chosen().sea); }
BENCHMARK(BM_MeshBuildSea)->Unit(benchmark::kMicrosecond);
void BM_MeshBuildHill(benchmark::State& state) { MeshBuild(state, Chosen().hill); }
BENCHMARK(BM_MeshBuildHill)->Unit(benchmark::kMicrosecond);

// What the build writes, copied into fresh lists of the same sizes: the floor for any build.
void CopyBaseline(benchmark::State& state, Index at) {
    SurfaceChunk chunk(at);
    // Built once, outside the timed loop, so that only the copying is measured.
    auto worker = chunk.Worker();
    worker->BuildChunk();
    const ChunkMeshResult& source = worker->Output;
    for (auto _ : state) {
        // A new result for each iteration, so every list has to allocate again as it does in a
        // build. A reused one would keep its capacity and make the floor too low.
        ChunkMeshResult copy;
        copy.Vertices = source.Vertices;
        copy.UVs = source.UVs;
        copy.Faces = source.Faces;
        copy.SolidColliderVertices = source.SolidColliderVertices;
        copy.SolidColliderFaces = source.SolidColliderFaces;
        copy.NoCollideCubes = source.NoCollideCubes;
        benchmark::DoNotOptimize(copy.Vertices.data());
    }
    state.counters["indices"] = static_cast<double>(Indices(source));
}
void BM_MeshOutputCopyBaseline(benchmark::State& state) { CopyBaseline(state, Index(0, 0, 0)); }
BENCHMARK(BM_MeshOutputCopyBaseline)->Unit(benchmark::kMicrosecond);
void BM_MeshOutputCopyBaselineSea(benchmark::State& state) { CopyBaseline(state, Chosen().sea); }
BENCHMARK(BM_MeshOutputCopyBaselineSea)->Unit(benchmark::kMicrosecond);
void BM_MeshOutputCopyBaselineHill(benchmark::State& state) { CopyBaseline(state, Chosen().hill); }
BENCHMARK(BM_MeshOutputCopyBaselineHill)->Unit(benchmark::kMicrosecond);

// The whole job a worker runs: the build and every collision structure the chunk gets.
void MeshJob(benchmark::State& state, Index at) {
    SurfaceChunk chunk(at);
    ChunkMeshResult last;
    for (auto _ : state) {
        auto worker = chunk.Worker();
        worker->DoWork();
        benchmark::DoNotOptimize(worker->Output.SolidShape.get());
        last = std::move(worker->Output);
    }
    ReportOutput(state, last);
}
void BM_MeshJobSea(benchmark::State& state) { MeshJob(state, Chosen().sea); }
BENCHMARK(BM_MeshJobSea)->Unit(benchmark::kMicrosecond);
void BM_MeshJobHill(benchmark::State& state) { MeshJob(state, Chosen().hill); }
BENCHMARK(BM_MeshJobHill)->Unit(benchmark::kMicrosecond);

// The same job with Bullet's triangle trees for both collider sets, as chunks collided before.
void MeshJobWithTrees(benchmark::State& state, Index at) {
    SurfaceChunk chunk(at);
    for (auto _ : state) {
        auto worker = chunk.Worker();
        // BuildChunk and not DoWork, so the job's own collision structures are not built and timed
        // on top of the trees below.
        worker->BuildChunk();
        auto solid = BuildCollisionMesh(worker->Output.SolidColliderVertices, worker->Output.SolidColliderFaces);
        std::vector<glm::vec3> noCollideVertices;
        std::vector<uint32_t> noCollideTriangles;
        // The no-collide blocks come out of the build as a list of cubes, but a tree needs plain
        // vertices and triangles, so they are expanded first, within the measured time.
        CubeTriangles(worker->Output.NoCollideCubes, worker->m_cubeVertices, worker->m_cubeTriangles, noCollideVertices,
                      noCollideTriangles);
        auto noCollide = BuildCollisionMesh(std::move(noCollideVertices), std::move(noCollideTriangles));
        benchmark::DoNotOptimize(solid.get());
        benchmark::DoNotOptimize(noCollide.get());
    }
}
void BM_MeshJobSeaWithTrees(benchmark::State& state) { MeshJobWithTrees(state, Chosen().sea); }
BENCHMARK(BM_MeshJobSeaWithTrees)->Unit(benchmark::kMicrosecond);
void BM_MeshJobHillWithTrees(benchmark::State& state) { MeshJobWithTrees(state, Chosen().hill); }
BENCHMARK(BM_MeshJobHillWithTrees)->Unit(benchmark::kMicrosecond);

// Every layer of the spawn range (the player at height 16: chunk layers -2 to 4) over a square of 8 x 8
// column footprints: the job and the build alone, per footprint.
void ColumnSquare(benchmark::State& state, bool wholeJob) {
    World world{0, false};
    std::vector<Chunk*> measured;
    // One chunk more on every side than is measured: 10 x 10 x 9 = 900 are made and 8 x 8 x 7 =
    // 448 measured. The extra shell gives each measured chunk all six neighbours, so none is built
    // with an open side at the edge of the square.
    for (int x = -1; x <= 8; ++x)
        for (int z = -1; z <= 8; ++z)
            for (int y = -3; y <= 5; ++y) {
                Chunk& chunk = world.MakeChunk(Index(x, y, z));
                if (x >= 0 && x < 8 && z >= 0 && z < 8 && y >= -2 && y <= 4) measured.push_back(&chunk);
            }
    world.runner.Step();
    for (auto _ : state) {
        for (Chunk* chunk : measured) {
            auto worker = WorkerFor(*chunk);
            if (wholeJob) {
                worker->DoWork();
            } else {
                worker->BuildChunk();
            }
            benchmark::DoNotOptimize(worker->Output.Vertices.data());
        }
    }
    // The flags turn 64 footprints per iteration into a rate and then invert it, which leaves
    // seconds per footprint. An iteration of 0.32 s shows as 0.32 / 64 = 0.005.
    state.counters["seconds_per_footprint"] =
        benchmark::Counter(64.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
void BM_MeshJobPerColumn(benchmark::State& state) { ColumnSquare(state, true); }
BENCHMARK(BM_MeshJobPerColumn)->Unit(benchmark::kMillisecond);
void BM_MeshBuildPerColumn(benchmark::State& state) { ColumnSquare(state, false); }
BENCHMARK(BM_MeshBuildPerColumn)->Unit(benchmark::kMillisecond);

// Every other block filled, so every block is exposed.
void BM_MeshBuildWorstCase(benchmark::State& state) {
    World world{0, false};
    Chunk& chunk = world.MakeChunk(Index(0, 0, 0));
    for (int32_t raw = 0; raw < chunk.GetDataLength(); ++raw) {
        Index at = chunk.GetVoxelIndex(raw);
        // A 3D checkerboard: (0,0,0) has an even sum and stays empty, (1,0,0) is odd and gets
        // block 1. A step along one axis flips the parity, so no two filled blocks share a face.
        chunk.SetVoxelSimple(at, (at.x + at.y + at.z) % 2 ? 1 : 0, 0);
    }
    ChunkMeshResult last;
    for (auto _ : state) {
        // The same setup as WorkerFor, with the job on the stack; a field added to one has to be
        // added to the other.
        MeshBuildJob worker(chunk.GetVoxelView(), std::make_shared<std::atomic<bool>>(true));
        worker.SideLength = chunk.SideLength;
        worker.BlockTable = MeshBlockTable::Current();
        worker.Output.Faces.assign(static_cast<size_t>(ChunkSubmesh::Count), {});
        auto cube = BuildColliderCube();
        worker.m_cubeVertices = cube->vertices;
        worker.m_cubeTriangles = cube->triangles();
        worker.m_cubeVertexCount = 8;
        worker.BuildChunk();
        last = std::move(worker.Output);
    }
    ReportOutput(state, last);
}
BENCHMARK(BM_MeshBuildWorstCase)->Unit(benchmark::kMicrosecond);

// The spawn area of radius 8 meshed on every pool worker: chunks per second from the first frame
// until no build is outstanding, and the share of main-thread frame time spent applying results.
void BM_MeshSpawnAreaOnPool(benchmark::State& state) {
    for (auto _ : state) {
        World world{8, true};
        ChunkManager::SpawnChunks(glm::vec3(0.0f, 16.0f, 0.0f));
        using Clock = std::chrono::steady_clock;
        const auto start = Clock::now();
        // The creator keeps a running total, so the value from before the run is subtracted at the
        // end.
        const double applyBefore = ChunkMeshCreator::ApplySecondsTotal();
        double frameSeconds = 0.0;
        int frames = 0;
        // At least three frames run before the area's state is trusted, so an answer given before
        // spawning is under way cannot end the loop. The cap of 20000 frames ends a run that never
        // settles, and the counters then describe only what was done by then.
        while ((frames < 3 || !ChunkManager::SpawnAreaMeshed()) && frames < 20000) {
            const auto frameStart = Clock::now();
            world.runner.Step();
            frameSeconds += std::chrono::duration<double>(Clock::now() - frameStart).count();
            ++frames;
        }
        size_t meshed = 0;
        // Counts only objects whose filter holds a mesh. The filter is used without a check, so
        // every object with a ChunkMeshCreator must also have a MeshFilter.
        for (GameObject* object : Runtime::Current().LiveObjects())
            if (object->GetComponent<ChunkMeshCreator>() && object->GetComponent<MeshFilter>()->mesh) ++meshed;
        const double total = std::chrono::duration<double>(Clock::now() - start).count();
        state.counters["chunksMeshed"] = static_cast<double>(meshed);
        state.counters["chunksPerSecond"] = static_cast<double>(meshed) / total;
        state.counters["frames"] = frames;
        // Both figures are in seconds, and the divisor covers only the time inside Step. 0.05 s of
        // applying in 0.5 s of frames gives 0.1.
        state.counters["applyShareOfMainThread"] = (ChunkMeshCreator::ApplySecondsTotal() - applyBefore) / frameSeconds;
        state.counters["workers"] = ThreadPool::Shared().WorkerCount();
    }
}
// One iteration, as each builds and meshes a whole world, and the counters are overwritten, not
// summed, on every pass.
BENCHMARK(BM_MeshSpawnAreaOnPool)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace Cubrix
