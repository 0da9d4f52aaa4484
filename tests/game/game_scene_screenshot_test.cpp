// The game scene drawn with OpenGL ES under SDL's offscreen driver: after the loading screen, the
// picture has sky at the top, terrain below it and the HUD's buttons, and a recreated GL context
// leaves the next frame as it was. Turned towards the sea, the same view at noon, dusk and midnight
// shows a blue sky, an orange horizon and a dark sky over a dim land (without the clouds, which
// drift into the sampled sky). The frames are kept as game_scene_screenshot.png, sky_noon.png,
// sky_dusk.png and sky_midnight.png in the test's working folder for a look by eye.
#include <gtest/gtest.h>

#include "GameSceneRun.h"
#include "OffscreenWindow.h"
#include "content/SceneSettings.h"
#include "content/SkyBuilder.h"
#include "environment/CloudController.h"
#include "environment/DayNightCycle.h"
#include "platform/TempFolder.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/input/HeadlessInput.h"
#include "platform/prefs/ObscuredPrefs.h"
#include "platform/render/Camera.h"
#include "platform/render/RendererGL.h"
#include "platform/render/ScreenCapture.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIRenderer.h"
#include "player/PlayerController.h"
#include "shell/Global.h"
#include "shell/PreferenceKeys.h"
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

// What the three times of day look like in one picture: samples between the HUD's buttons.
struct SkyLook {
    int blueTop = 0;     // of 32 at the top: clearly blue
    int darkTop = 0;     // of 32 at the top: near black
    int orange = 0;      // of 350 in the middle band, around the horizon
    float landLight = 0; // mean brightness of the lower part, 0 to 255
};

SkyLook Look(const Texture& picture) {
    SkyLook look;
    for (int x = kWidth * 2 / 5; x < kWidth * 3 / 5; x += 8) {
        const glm::ivec3 top = PixelAt(picture, x, kHeight - 30);
        if (top.b > 180 && top.b > top.r + 40) ++look.blueTop;
        if (top.r + top.g + top.b < 90) ++look.darkTop;
    }
    for (int x = kWidth / 4; x < kWidth * 11 / 20; x += 16)
        for (int y = kHeight * 3 / 10; y < kHeight * 7 / 10; y += 16) {
            const glm::ivec3 p = PixelAt(picture, x, y);
            if (p.r > 150 && p.r > p.b + 40 && p.r > p.g + 40) ++look.orange;
        }
    int samples = 0;
    for (int x = kWidth / 4; x < kWidth / 2; x += 8)
        for (int y = kHeight / 10; y < kHeight / 4; y += 8, ++samples) {
            const glm::ivec3 p = PixelAt(picture, x, y);
            look.landLight += static_cast<float>(p.r + p.g + p.b) / 3.0f;
        }
    look.landLight /= static_cast<float>(samples);
    return look;
}

TEST(GameSceneScreenshot, ShowsSkyAboveTerrainAndTheHudButtons) {
    Window* window = Testing::OffscreenWindow(kWidth, kHeight);
    ASSERT_TRUE(window) << "no offscreen GL ES 3.0 context";
    window->UpdateScreenSize();
    ASSERT_EQ(Screen::width(), kWidth);

    Testing::TempFolder folder;
    Global::SetDataPath("");
    PlayerPrefs::Reload();
    ObscuredPrefs::Reload();
    // A returning player who has claimed today's reward: no claim box over the view.
    ObscuredPrefs::SetInt(PreferenceKeys::DailyBonusCount, 0);
    Global::SaveDate(PreferenceKeys::LastPlayedDate, DateTime::Now());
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
    // The clouds drift for as long as the meshing takes, over any of the sampled sky.
    GameObject::Find(SkyBuilder::CloudsObjectName)->GetComponent<CloudController>()->ShowCloud(false);
    runtime.RunFrame(kFrameSeconds, kFrameSeconds);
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

    // Towards the sea on the left, looking a little up, at three times of day.
    GameObject& player = *GameObject::Find(GameScene::PlayerObjectName);
    player.transform().SetLocalEulerAngles(player.transform().localEulerAngles() + glm::vec3(0.0f, -60.0f, 0.0f));
    Camera::main()->transform().SetLocalEulerAngles({-8.0f, 0.0f, 0.0f});
    DayNightCycle& cycle = *DayNightCycle::m_Instance;
    auto lookAt = [&](float timeOfDay, const char* file) {
        cycle.currentTimeOfDay = timeOfDay;
        runtime.RunFrame(kFrameSeconds, kFrameSeconds);
        EXPECT_TRUE(ScreenCapture::CaptureScreenshot(file));
        const std::shared_ptr<Texture> frame = ScreenCapture::CaptureToRGBA();
        return frame ? Look(*frame) : SkyLook{};
    };
    const SkyLook noon = lookAt(0.5f, "sky_noon.png");
    const SkyLook dusk = lookAt(0.745f, "sky_dusk.png");
    const SkyLook midnight = lookAt(0.0f, "sky_midnight.png");
    EXPECT_GE(noon.blueTop, 28) << "a bright blue sky at noon";
    EXPECT_LE(noon.orange, 2);
    EXPECT_GE(dusk.orange, 40) << "an orange horizon at dusk";
    EXPECT_EQ(dusk.blueTop, 0);
    EXPECT_GE(midnight.darkTop, 28) << "a dark sky at midnight";
    EXPECT_LT(midnight.landLight, noon.landLight * 0.5f) << "and a dim land";
    EXPECT_GT(midnight.landLight, 8.0f) << "dim, not black";

    runtime.RemoveSubsystem(renderer);
    runtime.RemoveSubsystem(ui);
    runtime.RemoveSubsystem(events);
    runtime.RemoveSubsystem(input);
}

}  // namespace
}  // namespace Cubrix
