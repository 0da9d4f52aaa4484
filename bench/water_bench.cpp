// Water flow in a walled 32x32 basin: how many updates and frames until the water settles, and
// the time each update takes (whole frames measured, divided by the updates they ran).
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "blocks/DefaultVoxelEvents.h"
#include "blocks/VoxelWaterEvents.h"
#include "content/WorldAssembly.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "state/Global.h"
#include "world/Chunk.h"
#include "world/ChunkManager.h"
#include "world/Engine.h"
#include "world/Voxel.h"

using namespace Cubrix;

namespace {

// Block ids double as indexes into the blocks list; the water ids follow on from FirstWater
// without a gap, 2 to 25.
constexpr uint16_t Air = 0, Stone = 1, FirstWater = 2;
constexpr int Basin = 32;
constexpr int Side = Basin + 2;  // one chunk: the basin and its walls
constexpr float FrameTime = 1.0f / 60.0f;

// Builds a fresh world for one measured run. The runner is declared first, so it exists before the
// constructor body builds the world and goes last; engine and chunk only point at objects made
// there.
struct BasinScene {
    HeadlessRunner runner;
    Engine* engine = nullptr;
    Chunk* chunk = nullptr;

    BasinScene() {
        Global::loadType = Global::LoadType::New;
        const WorldAssembly world =
            WorldAssembly::Build({.plainBlocks = FirstWater + 24, .materials = std::vector<std::shared_ptr<Material>>(1)});
        const std::vector<GameObject*>& blocks = world.blocks;
        // Stone alone is solid; air and all the water blocks are semi-transparent.
        for (size_t id = 0; id < blocks.size(); ++id)
            blocks[id]->GetComponent<Voxel>()->VTransparency = id == Stone ? Transparency::solid : Transparency::semiTransparent;
        blocks[Stone]->AddComponent<DefaultVoxelEvents>();
        engine = world.engine;
        uint16_t id = FirstWater;
        // The id is captured by reference and runs on from call to call, so the order of the calls
        // below fixes the ids: top sources 2-7, bottom sources 8-13, middle 14-21, end 22-25. The
        // counts add up to the 24 in plainBlocks and must change with it.
        auto kind = [&](int count, VoxelWaterEvents::Type type, std::vector<uint16_t>& list) {
            for (int i = 0; i < count; ++i, ++id) {
                blocks[id]->AddComponent<VoxelWaterEvents>().m_type = type;
                list.push_back(id);
            }
        };
        kind(6, VoxelWaterEvents::Type::Source, engine->m_sourceTopWaters);
        kind(6, VoxelWaterEvents::Type::Source, engine->m_sourceBottomWaters);
        kind(8, VoxelWaterEvents::Type::Middle, engine->m_middleWaters);
        kind(4, VoxelWaterEvents::Type::End, engine->m_endWaters);
        engine->settings.chunkSideLength = Side;
        engine->settings.saveVoxelData = false;
        engine->settings.generateMeshes = false;
        engine->settings.chunkSpawnDistance = 1;
        world.Activate();
        runner.Step(FrameTime);

        chunk = &world.MakeChunk({0, 0, 0});
        // A full stone floor at y 0, with walls three blocks high on the outer ring; the open
        // cells have x and z from 1 to 32.
        for (int x = 0; x < Side; ++x)
            for (int z = 0; z < Side; ++z) {
                chunk->SetVoxelSimple(x, 0, z, Stone, 0);
                const bool wall = x == 0 || z == 0 || x == Side - 1 || z == Side - 1;
                for (int y = 1; y <= 3 && wall; ++y) chunk->SetVoxelSimple(x, y, z, Stone, 0);
            }
    }

    // Puts a source directly on the floor; x and z should lie within 1 to Basin, since 0 and Side
    // - 1 are wall.
    void PlaceSource(int x, int z) {
        VoxelInfo info(Index(x, 1, z), chunk);
        Voxel::PlaceBlock(info, engine->m_sourceTopWaters[0], 0);
    }

    struct Run {
        int updates = 0, frames = 0;
        double seconds = 0;
    };
    // Steps until the queue has stayed empty for a few frames (requests arrive a frame late).
    Run Settle() {
        Run run;
        int quiet = 0;
        while (quiet < 4 && run.frames < 100000) {
            // Both values are read before the step, which may change them. The queue length counts
            // as updates only if waterLastUpdateTime moved during the step.
            const size_t queued = engine->updateWaterVoxels.size();
            const float lastBatch = engine->waterLastUpdateTime;
            const auto start = std::chrono::steady_clock::now();
            runner.Step(FrameTime);
            run.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            ++run.frames;
            if (engine->waterLastUpdateTime != lastBatch) run.updates += static_cast<int>(queued);
            quiet = engine->updateWaterVoxels.empty() ? quiet + 1 : 0;
        }
        // The closing quiet frames are taken off the count, though their time stays in seconds: if
        // the queue is last filled after frame 10, the loop ends at 14 and reports 10.
        run.frames -= quiet;
        return run;
    }
};

void Report(benchmark::State& state, const BasinScene::Run& run) {
    state.counters["updates"] = run.updates;
    state.counters["frames"] = run.frames;
    // A run with no updates reports 0 instead of dividing by zero; 0.5 s over 2,000 updates gives
    // 250.
    state.counters["usPerUpdate"] = run.updates ? run.seconds * 1e6 / run.updates : 0.0;
}

// One source in the middle of the basin.
void BM_BasinOneSource(benchmark::State& state) {
    // Overwritten by each iteration, so the counters describe the last run alone.
    BasinScene::Run run;
    for (auto _ : state) {
        state.PauseTiming();
        BasinScene scene;
        state.ResumeTiming();
        scene.PlaceSource(Basin / 2, Basin / 2);
        run = scene.Settle();
    }
    Report(state, run);
}
BENCHMARK(BM_BasinOneSource)->Unit(benchmark::kMillisecond);

// A source on every fourth voxel: the flows meet, turn into sources and fill the whole basin.
void BM_BasinSourceGrid(benchmark::State& state) {
    BasinScene::Run run;
    for (auto _ : state) {
        state.PauseTiming();
        BasinScene scene;
        state.ResumeTiming();
        // Both coordinates take 2, 6, ... 30, which makes 8 x 8 = 64 sources, all placed before
        // the first step.
        for (int x = 2; x <= Basin; x += 4)
            for (int z = 2; z <= Basin; z += 4) scene.PlaceSource(x, z);
        run = scene.Settle();
    }
    Report(state, run);
}
BENCHMARK(BM_BasinSourceGrid)->Unit(benchmark::kMillisecond);

}  // namespace
