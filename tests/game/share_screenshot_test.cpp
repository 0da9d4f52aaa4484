// The Photo button in the game scene drawn offscreen: the shared PNG has the screen's size and shows
// the world (sky at the top, land below) as it is drawn without the HUD where the HUD's buttons and
// crosshair were drawn a moment before. The frames are kept as hud_before_photo.png and the shared picture as shared_photo.png in
// the test's working folder for a look by eye.
#include <filesystem>
#include <string>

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
#include "platform/render/RendererGL.h"
#include "platform/render/ScreenCapture.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture.h"
#include "platform/services/ShareSheetHeadless.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIRenderer.h"
#include "player/PlayerController.h"
#include "state/PreferenceKeys.h"
#include "shell/UIController.h"

namespace Cubrix {
namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr float kFrameSeconds = 1.0f / 30.0f;
constexpr int kMaxFrames = 9000;  // sanitizer builds mesh the spawn area slowly
constexpr uint32_t kSeedState = 7;

glm::ivec3 PixelAt(const Texture& picture, glm::ivec2 at) {
    const uint8_t* p = &picture.rgba[(static_cast<size_t>(at.y) * static_cast<size_t>(picture.width) + static_cast<size_t>(at.x)) * 4];
    return {p[0], p[1], p[2]};
}

int Difference(glm::ivec3 a, glm::ivec3 b) {
    const glm::ivec3 diff = glm::abs(a - b);
    return diff.x + diff.y + diff.z;
}

TEST(ShareScreenshot, ThePhotoShowsTheWorldWhereTheHudsButtonsWere) {
    Window* window = Testing::OffscreenWindow(kWidth, kHeight);
    ASSERT_TRUE(window) << "no offscreen GL ES 3.0 context";
    window->UpdateScreenSize();

    Testing::TempFolder folder;
    Testing::OffscreenGame game(kSeedState);
    Runtime& runtime = game.runtime;
    GameScene::ChooseWorld("PhotoWorld");
    runtime.LoadSceneNow(GameScene::Index);
    auto ready = [] {
        const UIController* hud = Global::uiController.get();
        return hud && !hud->loadingScreen->activeSelf() && Global::playerController && Global::playerController->bLoaded &&
               ChunkManager::SpawnAreaMeshed();
    };
    for (int frame = 0; frame < kMaxFrames && !ready(); ++frame) runtime.RunFrame(kFrameSeconds, kFrameSeconds);
    ASSERT_TRUE(ready());
    // Noon without clouds, however long the meshing took: the sky behind the top buttons stays plain.
    DayNightCycle::m_instance->currentTimeOfDay = 0.5f;
    GameObject::Find(SkyBuilder::CloudsObjectName)->GetComponent<CloudController>()->ShowCloud(false);
    runtime.RunFrame(kFrameSeconds, kFrameSeconds);
    EXPECT_TRUE(ScreenCapture::CaptureScreenshot("hud_before_photo.png"));
    const std::shared_ptr<Texture> withHud = ScreenCapture::CaptureToRGBA();
    ASSERT_TRUE(withHud);

    // Inside each button, clear of its caption; and the crosshair's middle.
    UIController& hud = *Global::uiController;
    std::vector<std::pair<std::string, glm::ivec2>> places;
    for (const char* name : {"Btn_Shop", "Btn_FreeGift", "Btn_DailyGifts", "Btn_SpinWOF", "Btn_Screenshot", "Btn_Flying",
                             "Btn_Up", "Btn_Left", "Btn_Jump", "Btn_AddBlock", "Btn_RemoveBlock", "Btn_Attack"}) {
        Transform* button = hud.transform().Find(std::string("MainPanel/") + name);
        ASSERT_TRUE(button) << name;
        const UIRect bounds = button->gameObject().GetComponent<RectTransform>()->placement().ScreenBounds();
        places.emplace_back(name, glm::ivec2(bounds.min.x + bounds.size.x * 0.08f, bounds.center().y));
    }
    const UIRect crosshair =
        hud.transform().Find("MainPanel/Crosshair")->gameObject().GetComponent<RectTransform>()->placement().ScreenBounds();
    places.emplace_back("Crosshair", glm::ivec2(crosshair.center()));

    auto& sheet = dynamic_cast<ShareSheetHeadless&>(Services::Sharing());
    const size_t before = sheet.shown().size();
    hud.TakeScreenShot();
    for (int frame = 0; frame < 60 && sheet.shown().size() == before; ++frame) runtime.RunFrame(kFrameSeconds, kFrameSeconds);
    ASSERT_EQ(sheet.shown().size(), before + 1);
    const std::string shared = sheet.shown().back().files().at(0);
    std::filesystem::copy_file(shared, "shared_photo.png", std::filesystem::copy_options::overwrite_existing);
    const std::shared_ptr<Texture> photo = Texture::LoadPNG(shared);
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->width, Screen::width());
    EXPECT_EQ(photo->height, Screen::height());
    ASSERT_EQ(photo->width, kWidth);

    // The same view without the HUD, which stays hidden a little longer; a frame of no time keeps the
    // world as the photo caught it.
    ASSERT_FALSE(hud.mainPanel->activeSelf());
    runtime.RunFrame(0.0f, 0.0f);
    const std::shared_ptr<Texture> worldOnly = ScreenCapture::CaptureToRGBA();
    ASSERT_TRUE(worldOnly);
    for (const auto& [name, at] : places) {
        EXPECT_GT(Difference(PixelAt(*withHud, at), PixelAt(*worldOnly, at)), 30) << name << " is drawn at " << at.x << "," << at.y;
        EXPECT_LT(Difference(PixelAt(*photo, at), PixelAt(*worldOnly, at)), 16) << name << " still shows at " << at.x << "," << at.y;
    }

    // The world: the sky at the top middle, land or sea below the horizon.
    const glm::ivec3 sky = glm::ivec3(glm::round(glm::vec3(SceneSettings::SkyColor) * 255.0f));
    int skyPixels = 0;
    for (int x = kWidth * 2 / 5; x < kWidth * 3 / 5; x += 8) skyPixels += Difference(PixelAt(*photo, {x, kHeight - 30}), sky) < 60;
    EXPECT_GE(skyPixels, 20) << "of 32 sampled at the top";
    int below = 0;
    for (int x = kWidth / 3; x < kWidth / 2; x += 8)
        for (int y = kHeight / 10; y < kHeight / 3; y += 8) below += Difference(PixelAt(*photo, {x, y}), sky) > 60;
    EXPECT_GE(below, 100) << "of 600 sampled below the horizon";

    Global::bIsTakingScreenshot = false;
}

}  // namespace
}  // namespace Cubrix
