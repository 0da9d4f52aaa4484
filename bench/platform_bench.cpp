#include <benchmark/benchmark.h>

#include "platform/app/HeadlessRunner.h"

using namespace Cubrix;

namespace {

constexpr int kCount = 10000;

struct Spinner : Component {
    float angle = 0.0f;
    void Update() override { angle += 1.0f; }
};

struct Waiter : Component {
    int frames = 0;
    Routine Loop() {
        while (true) {
            ++frames;
            co_await NextFrame();
        }
    }
};

// One frame of 10,000 components that each have an update; reported per component.
void BM_FrameWithUpdatingComponents(benchmark::State& state) {
    HeadlessRunner runner;
    for (int i = 0; i < kCount; ++i) GameObject::Create("spinner").AddComponent<Spinner>();
    runner.Step();
    for (auto _ : state) runner.Step();
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_FrameWithUpdatingComponents)->Unit(benchmark::kMicrosecond);

// One frame that resumes 10,000 routines each waiting for the next frame in a loop.
void BM_FrameResumingWaitingRoutines(benchmark::State& state) {
    HeadlessRunner runner;
    for (int i = 0; i < kCount; ++i) {
        Waiter& waiter = GameObject::Create("waiter").AddComponent<Waiter>();
        waiter.StartCoroutine(waiter.Loop());
    }
    runner.Step();
    for (auto _ : state) runner.Step();
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_FrameResumingWaitingRoutines)->Unit(benchmark::kMicrosecond);

// The empty frame, to subtract from the two above.
void BM_EmptyFrame(benchmark::State& state) {
    HeadlessRunner runner;
    for (auto _ : state) runner.Step();
}
BENCHMARK(BM_EmptyFrame);

}  // namespace
