// The shop of the game scene: building its canvas with the catalogue loader (every icon read from
// the asset folder), and the catalogue's buttons rebuilt, as each scene's shop does on its first frame.
#include <benchmark/benchmark.h>

#include "content/ShopBuilder.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/core/GameObject.h"
#include "shop/BlockLoader.h"
#include "shop/ShopController.h"

namespace {

using namespace Cubrix;

// A first shop of the run: the block table read, the loader's template made with every icon, then the buttons.
void BM_FirstShopOfTheRun(benchmark::State& state) {
    for (auto _ : state) {
        HeadlessRunner runner;
        ShopBuilder::Build();
        runner.Step();
        benchmark::DoNotOptimize(ShopController::m_instance.get());
        state.PauseTiming();
        if (BlockLoader* loader = BlockLoader::m_instance.get()) Destroy(&loader->gameObject());
        runner.Step();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstShopOfTheRun)->Unit(benchmark::kMillisecond);

// Every tab's buttons built afresh from the rows in use (a later scene, a downloaded catalogue).
void BM_LoadBlocks(benchmark::State& state) {
    HeadlessRunner runner;
    ShopBuilder::Build();
    runner.Step();
    BlockLoader& loader = *BlockLoader::m_instance;
    for (auto _ : state) {
        loader.LoadBlocks();
        runner.Step();
    }
    state.counters["buttons"] = static_cast<double>(loader.m_blockProps.size());
}
BENCHMARK(BM_LoadBlocks)->Unit(benchmark::kMillisecond);

}  // namespace
