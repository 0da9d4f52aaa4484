// Frame time for a field of 300 chunk-sized meshes (5,000 triangles each) under the offscreen GL
// driver, with frustum culling on and off, the CPU cost of the draw list alone, and of laying out
// the texts of banners in view.
#include <cstdlib>
#include <memory>

#include <benchmark/benchmark.h>

#include "platform/app/Window.h"
#include "platform/core/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RendererGL.h"
#include "platform/render/RendererHeadless.h"
#include "platform/render/TextLabel3D.h"

namespace {
using namespace Cubrix;

// No display on the bench machine: render for real without one.
const bool kOffscreen = [] { return setenv("SDL_VIDEODRIVER", "offscreen", 0) == 0; }();

constexpr int kChunks = 300;
constexpr int kSide = 16;

// A bumpy 16x16 surface of 2,500 quads: 5,000 triangles, like a meshed chunk of terrain.
std::shared_ptr<Mesh> ChunkMesh() {
    auto mesh = std::make_shared<Mesh>();
    constexpr int quads = 50;
    const float step = static_cast<float>(kSide) / quads;
    std::vector<uint32_t> triangles;
    for (int z = 0; z <= quads; ++z)
        for (int x = 0; x <= quads; ++x) {
            float height = 4.0f + 2.0f * std::sin(static_cast<float>(x) * 0.4f) * std::cos(static_cast<float>(z) * 0.3f);
            mesh->vertices.emplace_back(static_cast<float>(x) * step, height, static_cast<float>(z) * step);
            mesh->uv.emplace_back(static_cast<float>(x) / quads, static_cast<float>(z) / quads);
        }
    for (int z = 0; z < quads; ++z)
        for (int x = 0; x < quads; ++x) {
            auto at = [&](int dx, int dz) { return static_cast<uint32_t>((z + dz) * (quads + 1) + x + dx); };
            triangles.insert(triangles.end(), {at(0, 0), at(0, 1), at(1, 1), at(0, 0), at(1, 1), at(1, 0)});
        }
    mesh->SetTriangles(std::move(triangles), 0);
    mesh->RecalculateNormals();
    return mesh;
}

// 20 x 15 chunks around a camera in the middle looking along +z: most lie outside its view.
void BuildField() {
    auto material = std::make_shared<Material>();
    material->color = {0.4f, 0.7f, 0.3f, 1.0f};
    for (int i = 0; i < kChunks; ++i) {
        GameObject& chunk = GameObject::Create("Chunk");
        chunk.transform().SetPosition({static_cast<float>((i % 20 - 10) * kSide), 0.0f,
                                       static_cast<float>((i / 20 - 7) * kSide)});
        chunk.AddComponent<MeshFilter>().mesh = ChunkMesh();
        chunk.AddComponent<MeshRenderer>().materials.push_back(material);
    }
    GameObject& eye = GameObject::Create("Camera");
    eye.SetTag("MainCamera");
    eye.transform().SetPosition({0, 12, 0});
    eye.transform().SetEulerAngles({20, 0, 0});
    eye.AddComponent<Camera>().farClipPlane = 160.0f;
    GameObject::Create("Sun").AddComponent<Light>().transform().SetEulerAngles({50, 30, 0});
}

void Report(benchmark::State& state, const RenderStats& stats) {
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    state.counters["visible"] = stats.visibleRenderers;
}

void BM_FrameGL(benchmark::State& state) {
    auto window = Window::Open(WindowOptions{"bench", 1280, 720, false});
    if (!window) {
        state.SkipWithError("no GL ES 3.0 context");
        return;
    }
    window->SetSwapInterval(0);
    {
        Runtime runtime;
        RendererGL renderer;
        renderer.frustumCulling = state.range(0) != 0;
        runtime.AddSubsystem(renderer);
        BuildField();
        runtime.RunFrame(0.016f, 0.016f);  // uploads happen here, not in the timed frames
        for (auto _ : state) {
            runtime.RunFrame(0.016f, 0.016f);
            window->SwapBuffers();
        }
        Report(state, renderer.stats());
        runtime.RemoveSubsystem(renderer);
    }
}
BENCHMARK(BM_FrameGL)->ArgName("culling")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DrawListOnly(benchmark::State& state) {
    Runtime runtime;
    RendererHeadless renderer;
    renderer.frustumCulling = state.range(0) != 0;
    runtime.AddSubsystem(renderer);
    BuildField();
    for (auto _ : state) runtime.RunFrame(0.016f, 0.016f);
    Report(state, renderer.stats());
    runtime.RemoveSubsystem(renderer);
}
BENCHMARK(BM_DrawListOnly)->ArgName("culling")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// Banners with four full lines each, in Latin and Cyrillic, all in front of the camera.
void BM_BannerTexts(benchmark::State& state) {
    Runtime runtime;
    RendererHeadless renderer;
    runtime.AddSubsystem(renderer);
    GameObject& eye = GameObject::Create("Camera");
    eye.SetTag("MainCamera");
    eye.AddComponent<Camera>();
    for (int i = 0; i < state.range(0); ++i) {
        GameObject& board = GameObject::Create("Banner");
        board.transform().SetPosition({static_cast<float>(i % 10 - 5), static_cast<float>(i / 10 - 2), 10.0f});
        TextLabel3D& label = board.AddComponent<TextLabel3D>();
        label.text = i % 2 ? "Quarrydale town\nmarket and mine\nopen every day\nwelcome, friend" : "Добро пожаловать\nв наш город\nрынок и шахта\nоткрыты всегда";
        label.characterSize = 0.03f;
        label.outlineWidth = 1.5f;
    }
    for (auto _ : state) runtime.RunFrame(0.016f, 0.016f);
    state.counters["triangles"] = static_cast<double>(renderer.stats().triangles);
    runtime.RemoveSubsystem(renderer);
}
BENCHMARK(BM_BannerTexts)->ArgName("banners")->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace
