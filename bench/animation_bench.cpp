// The cost of animating: curve evaluation, and one animator step posing a small rig.
#include <benchmark/benchmark.h>

#include "platform/animation/Animator.h"
#include "platform/app/HeadlessRunner.h"

namespace Cubrix {
namespace {

void BM_CurveEvaluate(benchmark::State& state) {
    std::vector<Keyframe> keys;
    for (int i = 0; i < 16; ++i) keys.push_back({i * 0.1f, static_cast<float>(i % 3), 0.5f, 0.5f});
    AnimationCurve curve(keys);
    float t = 0.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(curve.Evaluate(t));
        t = t > 1.6f ? 0.0f : t + 0.013f;
    }
}
BENCHMARK(BM_CurveEvaluate);

// An arm of four children, each with a position and a rotation track, on a looping clip with events.
void BM_AnimatorStep(benchmark::State& state) {
    HeadlessRunner runner;
    GameObject& root = GameObject::Create("Arms");
    auto clip = std::make_shared<AnimationClip>();
    clip->loop = true;
    for (int i = 0; i < 4; ++i) {
        std::string name = "Bone" + std::to_string(i);
        GameObject::Create(name).transform().SetParent(&root.transform(), false);
        clip->tracks.push_back({name, TrackProperty::Position, {AnimationCurve::Linear(0, 0, 1, 1), {}, {}}});
        clip->tracks.push_back({name, TrackProperty::Rotation, {{}, AnimationCurve::EaseInOut(0, 0, 1, 90), {}}});
    }
    clip->events = {{0.25f, "Step"}, {0.75f, "Step"}};
    auto controller = std::make_shared<AnimatorController>();
    controller->layers = {{"Base", {{"Walk", clip}}, "Walk", {}}};
    Animator& animator = root.AddComponent<Animator>();
    animator.controller = controller;
    for (auto _ : state) animator.Advance(1.0f / 60.0f);
}
BENCHMARK(BM_AnimatorStep);

}  // namespace
}  // namespace Cubrix
