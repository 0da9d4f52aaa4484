// The game scene drawn with OpenGL ES under SDL's offscreen driver: the loading screen's bar on its
// way; after it, sky at the top, terrain below it, the HUD's buttons and the outlined crosshair; a
// recreated GL context leaves the next frame as it was. Turned towards the sea, the same view at
// noon, dusk and midnight shows a blue sky, an orange horizon and a dark sky over a dim land
// (without the clouds, which drift into the sampled sky). Back at noon, the arm stays in sight with
// the player against a wall, and the bits of a broken block show in its texture 0.1 s after it
// went. The frames are kept as loading_screen.png, game_scene_screenshot.png, sky_noon.png,
// sky_dusk.png, sky_midnight.png, arm_against_wall.png and break_effect.png in the test's working
// folder for a look by eye.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "GameSceneRun.h"
#include "OffscreenGame.h"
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
#include "platform/render/ParticleBurst.h"
#include "platform/render/RendererGL.h"
#include "platform/render/ScreenCapture.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIRenderer.h"
#include "player/PlayerController.h"
#include "state/Global.h"
#include "state/PreferenceKeys.h"
#include "shell/UIController.h"
#include "world/Chunk.h"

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

int Brightness(glm::ivec3 pixel) { return (pixel.r * 2126 + pixel.g * 7152 + pixel.b * 722) / 10000; }

constexpr uint16_t kStone = 1;
constexpr uint16_t kMagentaWool = 85;  // stands out against sky and grass

void SetBlock(glm::ivec3 at, uint16_t block) {
    std::optional<VoxelInfo> voxel = Engine::PositionToVoxelInfo(glm::vec3(at));
    ASSERT_TRUE(voxel && voxel->chunk) << at.x << "," << at.y << "," << at.z;
    voxel->chunk->SetVoxel(voxel->index, block, 0, true);
}

// Puts the eye at `eye` looking along +z, level.
void StandWithEyeAt(glm::vec3 eye) {
    PlayerController& player = *Global::playerController;
    player.transform().SetPosition(eye - glm::vec3(0.0f, PlayerRig::EyeHeight, 0.0f));
    player.transform().SetLocalEulerAngles({});
    player.firstPerson.camera->transform().SetLocalEulerAngles({});
    player.velocity = glm::vec3(0.0f);
}

// Texels of one tile of the atlas, as the particles sample them.
std::vector<glm::ivec3> TileTexels(const Texture& atlas, glm::vec4 uvRect) {
    std::vector<glm::ivec3> texels;
    const int x0 = static_cast<int>(std::round(uvRect.x * static_cast<float>(atlas.width)));
    const int y0 = static_cast<int>(std::round(uvRect.y * static_cast<float>(atlas.height)));
    const int w = static_cast<int>(std::round(uvRect.z * static_cast<float>(atlas.width)));
    const int h = static_cast<int>(std::round(uvRect.w * static_cast<float>(atlas.height)));
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) texels.push_back(PixelAt(atlas, x, y));
    return texels;
}

TEST(GameSceneScreenshot, ShowsTheLoadingBarTheWorldTheHudTheSkyTheArmAgainstAWallAndABreakEffect) {
    Window* window = Testing::OffscreenWindow(kWidth, kHeight);
    ASSERT_TRUE(window) << "no offscreen GL ES 3.0 context";
    window->UpdateScreenSize();
    ASSERT_EQ(Screen::width(), kWidth);

    Testing::TempFolder folder;
    Testing::OffscreenGame game(kSeedState);
    Runtime& runtime = game.runtime;
    GameScene::ChooseWorld("ScreenshotWorld");
    runtime.LoadSceneNow(GameScene::Index);

    constexpr int loadingShotFrame = 45;
    std::shared_ptr<Texture> loading;
    for (int frame = 0; frame < kFrames; ++frame) {
        runtime.RunFrame(kFrameSeconds, kFrameSeconds);
        if (frame == loadingShotFrame) {
            EXPECT_TRUE(ScreenCapture::CaptureScreenshot("loading_screen.png"));
            loading = ScreenCapture::CaptureToRGBA();
        }
    }
    ASSERT_TRUE(loading);
    {
        // Part of the bar is filled, part still to go.
        Transform* bar = Global::uiController->transform().Find("LoadingScreen/ProgressBar");
        ASSERT_TRUE(bar);
        const UIRect bounds = bar->gameObject().GetComponent<RectTransform>()->placement().ScreenBounds();
        const glm::ivec3 fill = Bytes(bar->Find("Fill")->gameObject().GetComponent<Image>()->color);
        const glm::ivec3 track = Bytes(bar->gameObject().GetComponent<Image>()->color);
        int filled = 0, toGo = 0;
        for (int x = static_cast<int>(bounds.min.x) + 2; x < static_cast<int>(bounds.max().x) - 2; ++x) {
            const glm::ivec3 pixel = PixelAt(*loading, x, static_cast<int>(bounds.center().y));
            if (Near(pixel, fill, 12)) ++filled;
            if (Near(pixel, track, 12)) ++toGo;
        }
        EXPECT_GT(filled, 10) << "the bar has started";
        EXPECT_GT(toGo, 10) << "and is not full this early";
    }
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

    // Crosshair: white at the centre, dark just past the end of the bar, whatever lies behind.
    {
        const Transform& panel = *Global::uiController->transform().Find("MainPanel");
        const Transform* bar = panel.Find("Crosshair");
        const Transform* edge = panel.Find("CrosshairOutline");
        ASSERT_TRUE(bar && edge);
        const UIRect inner = bar->gameObject().GetComponent<RectTransform>()->placement().ScreenBounds();
        const UIRect outer = edge->gameObject().GetComponent<RectTransform>()->placement().ScreenBounds();
        const int y = static_cast<int>(inner.center().y);
        EXPECT_GT(Brightness(PixelAt(*picture, static_cast<int>(inner.center().x) + 4, y)), 200);
        const int past = static_cast<int>((inner.max().x + outer.max().x) * 0.5f);
        EXPECT_LT(Brightness(PixelAt(*picture, past, y)), 90) << "the outline at x " << past;
    }

    // A phone drops the GL context while the app is in the background; the game's frame looks the
    // same once the renderer has made its GPU objects again and the chunks, whose meshes kept no
    // copy after the upload, are meshed again. Frames of no time keep the world still; a far chunk
    // whose mesh a worker finishes meanwhile may still change a few pixels.
    runtime.RunFrame(0.0f, 0.0f);
    const std::shared_ptr<Texture> steady = ScreenCapture::CaptureToRGBA();
    ASSERT_TRUE(window->RecreateContext());
    game.renderer.ContextRecreated();
    auto remeshing = [] {
        for (const auto& [key, chunk] : ChunkManager::Chunks)
            if (const Chunk* live = chunk.get(); live && (live->FlaggedToUpdate || (live->MeshCreator && live->MeshCreator->enabled())))
                return true;
        return false;
    };
    runtime.RunFrame(0.0f, 0.0f);
    for (int frame = 0; frame < kMeshingGraceFrames && remeshing(); ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        runtime.RunFrame(0.0f, 0.0f);
    }
    EXPECT_FALSE(remeshing());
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
    DayNightCycle& cycle = *DayNightCycle::m_instance;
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

    // Back to noon for our own blocks, so the stone is grey and the sky behind the bits is blue.
    cycle.currentTimeOfDay = 0.5f;

    // Up in the air, flying, so nothing but our own blocks is near.
    Global::playerController->bCanFly = true;
    const glm::ivec3 eye = glm::ivec3(glm::round(Camera::main()->transform().position())) + glm::ivec3(0, 8, 0);

    // Against a wall: the wall's face 0.32 ahead of the eye, nearer than the arm reaches.
    for (int dx = -2; dx <= 2; ++dx)
        for (int dy = -2; dy <= 2; ++dy) SetBlock(eye + glm::ivec3(dx, dy, 1), kStone);
    StandWithEyeAt(glm::vec3(eye) + glm::vec3(0.0f, 0.0f, 0.5f - 0.32f));
    // A changed chunk asks for its new mesh at the end of the frame; then the workers build it.
    auto remesh = [&] {
        runtime.RunFrame(kFrameSeconds, kFrameSeconds);
        for (int frame = 0; frame < kMeshingGraceFrames && !ChunkManager::SpawnAreaMeshed(); ++frame)
            runtime.RunFrame(kFrameSeconds, kFrameSeconds);
        runtime.RunFrame(kFrameSeconds, kFrameSeconds);
    };
    remesh();
    EXPECT_TRUE(ScreenCapture::CaptureScreenshot("arm_against_wall.png"));
    const std::shared_ptr<Texture> withArm = ScreenCapture::CaptureToRGBA();
    int wallPixels = 0;  // grey stone all over the upper left, where sky and hills were
    for (int x = 40; x < kWidth / 2; x += 40)
        for (int y = kHeight / 2; y < kHeight - 120; y += 40) {
            const glm::ivec3 pixel = PixelAt(*withArm, x, y);
            if (std::abs(pixel.r - pixel.g) < 20 && std::abs(pixel.g - pixel.b) < 20) ++wallPixels;
        }
    EXPECT_GE(wallPixels, 40) << "of 60 sampled: the wall fills the view";
    Transform* arms = Camera::main()->transform().Find("FPS_Arms");
    ASSERT_TRUE(arms);
    arms->gameObject().SetActive(false);
    runtime.RunFrame(kFrameSeconds, kFrameSeconds);
    const std::shared_ptr<Texture> withoutArm = ScreenCapture::CaptureToRGBA();
    arms->gameObject().SetActive(true);
    int armPixels = 0;
    for (int x = kWidth / 2; x < kWidth; x += 4)
        for (int y = 0; y < kHeight / 2; y += 4) {
            const glm::ivec3 diff = glm::abs(PixelAt(*withArm, x, y) - PixelAt(*withoutArm, x, y));
            if (diff.r + diff.g + diff.b > 40) ++armPixels;
        }
    EXPECT_GE(armPixels, 1000) << "of 14400 sampled in the lower right: the wall must not hide the hand";

    // A block broken 3 ahead, against the sky: 0.1 s later its bits are in sight, in its texture.
    for (int dx = -2; dx <= 2; ++dx)
        for (int dy = -2; dy <= 2; ++dy) SetBlock(eye + glm::ivec3(dx, dy, 1), 0);
    const glm::ivec3 target = eye + glm::ivec3(0, 0, 3);
    SetBlock(target, kMagentaWool);
    StandWithEyeAt(glm::vec3(eye));
    remesh();
    Global::uiController->RemoveBlock(true);
    for (int frame = 0; frame < 10 && ParticleBurst::all().empty(); ++frame) runtime.RunFrame(kFrameSeconds, kFrameSeconds);
    Global::uiController->RemoveBlock(false);
    ASSERT_EQ(ParticleBurst::all().size(), 1u);
    for (int frame = 0; frame < 3; ++frame) runtime.RunFrame(kFrameSeconds, kFrameSeconds);  // 0.1 s
    EXPECT_TRUE(ScreenCapture::CaptureScreenshot("break_effect.png"));
    const std::shared_ptr<Texture> breaking = ScreenCapture::CaptureToRGBA();
    ASSERT_EQ(ParticleBurst::all().size(), 1u) << "the effect is still there 0.1 s after the block went";
    const ParticleBurst& burst = *ParticleBurst::all().front();
    EXPECT_LT(glm::distance(burst.transform().position(), glm::vec3(target)), 1e-3f);
    ASSERT_TRUE(burst.texture);
    const std::vector<glm::ivec3> texels = TileTexels(*burst.texture, burst.uvRect);
    ASSERT_FALSE(texels.empty());
    int inSight = 0, inTexture = 0;
    for (const Particle& particle : burst.particles()) {
        const glm::vec3 at = Camera::main()->WorldToScreenPoint(particle.position);
        if (at.z <= 0.0f || at.x < 0 || at.y < 0 || at.x >= kWidth || at.y >= kHeight) continue;
        ++inSight;
        const glm::ivec3 pixel = PixelAt(*breaking, static_cast<int>(at.x), static_cast<int>(at.y));
        if (std::any_of(texels.begin(), texels.end(), [&](glm::ivec3 texel) { return Near(pixel, texel, 10); })) ++inTexture;
    }
    EXPECT_GE(inSight, burst.count / 2);
    EXPECT_GE(inTexture, inSight * 2 / 3) << "of " << inSight << " bits in sight, drawn with the wool's texels";

}

}  // namespace
}  // namespace Cubrix
