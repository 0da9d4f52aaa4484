// The game scene drawn with OpenGL ES under SDL's offscreen driver: after the loading screen, the
// picture has sky at the top, terrain below it and the HUD's buttons, and a recreated GL context
// leaves the next frame as it was. The frame is kept as game_scene_screenshot.png in the test's
// working folder for a look by eye.
#include <gtest/gtest.h>

#include "GameSceneRun.h"
#include "OffscreenWindow.h"
#include "content/SceneSettings.h"
#include "platform/TempFolder.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/input/HeadlessInput.h"
#include "platform/render/RendererGL.h"
#include "platform/render/ScreenCapture.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIRenderer.h"
#include "player/PlayerController.h"
#include "shell/UI_Controller.h"

namespace Cubrix {
namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr int kFrames = 300;
constexpr float kFrameSeconds = 1.0f / 30.0f;  // 10 s of play: past the longest loading screen
constexpr int kMeshingGraceFrames = 3000;      // worker threads may lag on a loaded machine
// Gives a world whose spawn point is on a grassy hill with trees, not in the sea.
constexpr uint32_t kSeedState = 7;

// Rows run bottom to top.
glm::ivec3 PixelAt(const Texture& picture, int x, int y) {
    const uint8_t* p = &picture.rgba[(static_cast<size_t>(y) * static_cast<size_t>(picture.width) + static_cast<size_t>(x)) * 4];
    return {p[0], p[1], p[2]};
}

bool Near(glm::ivec3 actual, glm::ivec3 expected, int tolerance) {
    const glm::ivec3 diff = glm::abs(actual - expected);
    return diff.x <= tolerance && diff.y <= tolerance && diff.z <= tolerance;
}

glm::ivec3 Bytes(glm::vec4 color) { return glm::ivec3(glm::round(glm::vec3(color) * 255.0f)); }

TEST(GameSceneScreenshot, ShowsSkyAboveTerrainAndTheHudButtons) {
    Window* window = Testing::OffscreenWindow(kWidth, kHeight);
    ASSERT_TRUE(window) << "no offscreen GL ES 3.0 context";
    window->UpdateScreenSize();
    ASSERT_EQ(Screen::width(), kWidth);

    Testing::TempFolder folder;
    Global::SetDataPath("");
    PlayerPrefs::Reload();
    ObscuredPrefs::Reload();
    Random::InitState(kSeedState);
    Runtime runtime;
    HeadlessInput input;
    EventSystem events;
    UIRenderer ui;
    RendererGL renderer;
    for (Subsystem* subsystem : std::initializer_list<Subsystem*>{&input, &events, &ui, &renderer})
        runtime.AddSubsystem(*subsystem);
    RegisterScenes(runtime);
    GameScene::ChooseWorld("ScreenshotWorld");
    runtime.LoadSceneNow(GameScene::Index);

    for (int frame = 0; frame < kFrames; ++frame) runtime.RunFrame(kFrameSeconds, kFrameSeconds);
    for (int frame = 0; frame < kMeshingGraceFrames && !ChunkManager::SpawnAreaMeshed(); ++frame)
        runtime.RunFrame(kFrameSeconds, kFrameSeconds);
    runtime.RunFrame(kFrameSeconds, kFrameSeconds);
    ASSERT_TRUE(Global::playerController && Global::playerController->bLoaded);
    EXPECT_TRUE(ScreenCapture::CaptureScreenshot("game_scene_screenshot.png"));
    const std::shared_ptr<Texture> picture = ScreenCapture::CaptureToRGBA();
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->width, kWidth);

    // Sky: the top middle, between the reward buttons on the left and the photo and fly buttons.
    const glm::ivec3 sky = Bytes(SceneSettings::SkyColor);
    int skyPixels = 0;
    for (int x = kWidth * 2 / 5; x < kWidth * 3 / 5; x += 8)
        if (Near(PixelAt(*picture, x, kHeight - 30), sky, 24)) ++skyPixels;
    EXPECT_GE(skyPixels, 20) << "of 32 sampled at the top";

    // Terrain: the lower left quarter between the arrow buttons and the arm is neither sky nor empty.
    int groundPixels = 0;
    for (int x = kWidth / 3; x < kWidth / 2; x += 8)
        for (int y = kHeight / 10; y < kHeight / 3; y += 8) {
            const glm::ivec3 pixel = PixelAt(*picture, x, y);
            const bool earthy = pixel.g > pixel.b + 20 || pixel.r > pixel.b + 20;  // grass, sand, dirt, wood
            if (earthy) ++groundPixels;
        }
    EXPECT_GE(groundPixels, 100) << "of 600 sampled below the horizon";

    // HUD: each reward button shows its colour beside its caption.
    const glm::ivec3 reward = Bytes(glm::vec4(0.95f, 0.7f, 0.15f, 1.0f));
    for (const char* name : {"Btn_Shop", "Btn_FreeGift", "Btn_DailyGifts", "Btn_SpinWOF"}) {
        Transform* button = Global::uiController->transform().Find(std::string("MainPanel/") + name);
        ASSERT_TRUE(button) << name;
        const UIRect bounds = button->gameObject().GetComponent<RectTransform>()->placement().ScreenBounds();
        const glm::ivec2 at(bounds.min.x + bounds.size.x * 0.08f, bounds.center().y);
        EXPECT_TRUE(Near(PixelAt(*picture, at.x, at.y), reward, 40)) << name;
    }

    // A phone drops the GL context while the app is in the background; the game's next frame looks
    // the same once the renderer has made its GPU objects again. Frames of no time keep the world
    // still; a far chunk whose mesh a worker finishes meanwhile may still change a few pixels.
    runtime.RunFrame(0.0f, 0.0f);
    const std::shared_ptr<Texture> steady = ScreenCapture::CaptureToRGBA();
    ASSERT_TRUE(window->RecreateContext());
    renderer.ContextRecreated();
    runtime.RunFrame(0.0f, 0.0f);
    const std::shared_ptr<Texture> rebuilt = ScreenCapture::CaptureToRGBA();
    ASSERT_TRUE(steady && rebuilt);
    int changed = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) changed += !Near(PixelAt(*rebuilt, x, y), PixelAt(*steady, x, y), 2);
    EXPECT_LT(changed, kWidth * kHeight / 50);

    runtime.RemoveSubsystem(renderer);
    runtime.RemoveSubsystem(ui);
    runtime.RemoveSubsystem(events);
    runtime.RemoveSubsystem(input);
}

}  // namespace
}  // namespace Cubrix
