// The UI walk runs for every frame's drawing and for every pointer's hit test.

#include <benchmark/benchmark.h>

#include "platform/app/HeadlessRunner.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRenderer.h"

namespace Cubrix {
namespace {

// A shop-like screen: a grid of `cells` block buttons, each an icon, a price text and a frame.
void BuildShop(int cells) {
    GameObject& root = GameObject::Create("Canvas");
    RectTransform& canvasRect = root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>();
    RectTransform& content = RectTransform::Create("Content", &canvasRect);
    content.Stretch();
    GridLayoutGroup& grid = content.gameObject().AddComponent<GridLayoutGroup>();
    grid.cellSize = {160, 160};
    grid.spacing = {10, 10};
    for (int i = 0; i < cells; ++i) {
        RectTransform& cell = RectTransform::Create("Block_" + std::to_string(i), &content);
        cell.gameObject().AddComponent<Image>();
        RectTransform& icon = RectTransform::Create("Icon", &cell);
        Image& fill = icon.gameObject().AddComponent<Image>();
        fill.type = ImageType::Filled;
        fill.fillAmount = 0.6f;
        RectTransform& price = RectTransform::Create("Text_Price", &cell);
        price.Stretch();
        price.gameObject().AddComponent<Text>().text = std::to_string(100 * i);
    }
}

void BM_BuildDrawCommands(benchmark::State& state) {
    HeadlessRunner runner;
    Screen::SetSize(1920, 1080);
    BuildShop(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(UIRenderer::BuildDrawCommands());
}
BENCHMARK(BM_BuildDrawCommands)->Arg(20)->Arg(100);

void BM_RaycastAll(benchmark::State& state) {
    HeadlessRunner runner;
    Screen::SetSize(1920, 1080);
    BuildShop(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(EventSystem::RaycastAll({500, 700}));
}
BENCHMARK(BM_RaycastAll)->Arg(20)->Arg(100);

// The reward box's label laid out as a frame does, with its colour tags read (1) or shown as typed (0).
void BM_LayoutRewardText(benchmark::State& state) {
    HeadlessRunner runner;
    Screen::SetSize(1920, 1080);
    GameObject& root = GameObject::Create("Canvas");
    RectTransform& canvasRect = root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>();
    RectTransform& rect = RectTransform::Create("WonText", &canvasRect);
    rect.sizeDelta = {600, 120};
    Text& text = rect.gameObject().AddComponent<Text>();
    text.text = "You Won <color=yellow>150</color> coins and <color=#FFA500>3 <color=cyan>gems</color></color> today";
    text.fontSize = 40;
    text.richText = state.range(0) != 0;
    for (auto _ : state) benchmark::DoNotOptimize(text.ComputeLayout(rect.rect(), 1.0f));
}
BENCHMARK(BM_LayoutRewardText)->Arg(0)->Arg(1);

}  // namespace
}  // namespace Cubrix
