// The start menu drawn with OpenGL ES under SDL's offscreen driver: the main menu over its background,
// the create panel with a typed name, the load panel listing three worlds with one selected, and the
// settings panel. The frames are kept as start_menu.png, start_menu_create.png, start_menu_load.png
// and start_menu_settings.png in the test's working folder for a look by eye.
#include <filesystem>

#include <gtest/gtest.h>

#include "OffscreenWindow.h"
#include "content/Scenes.h"
#include "content/StartMenuScene.h"
#include "platform/TempFolder.h"
#include "platform/core/Runtime.h"
#include "platform/input/HeadlessInput.h"
#include "platform/prefs/ObscuredPrefs.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/RendererGL.h"
#include "platform/render/ScreenCapture.h"
#include "platform/text/Translation.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture.h"
#include "platform/services/Services.h"
#include "platform/core/Transform.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/UIRenderer.h"
#include "state/Global.h"
#include "shell/StartMenu.h"

namespace Cubrix {
namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr float kFrameSeconds = 1.0f / 30.0f;

// Rows run bottom to top.
glm::ivec3 PixelAt(const Texture& picture, int x, int y) {
    const uint8_t* p = &picture.rgba[(static_cast<size_t>(y) * static_cast<size_t>(picture.width) + static_cast<size_t>(x)) * 4];
    return {p[0], p[1], p[2]};
}

bool Near(glm::ivec3 actual, glm::vec4 expected) {
    const glm::ivec3 diff = glm::abs(actual - glm::ivec3(glm::round(glm::vec3(expected) * 255.0f)));
    return diff.x <= 6 && diff.y <= 6 && diff.z <= 6;
}

TEST(StartMenuScreenshot, ShowsTheMenuAndEachPanel) {
    Window* window = Testing::OffscreenWindow(kWidth, kHeight);
    ASSERT_TRUE(window) << "no offscreen GL ES 3.0 context";
    window->UpdateScreenSize();
    ASSERT_EQ(Screen::width(), kWidth);

    Testing::TempFolder folder;
    Global::SetDataPath("");
    PlayerPrefs::Reload();
    ObscuredPrefs::Reload();
    for (const char* world : {"Castle Hill", "Flatland", "My Island"})
        std::filesystem::create_directories(std::filesystem::path(Global::DataPath()) / world);
    Runtime runtime;
    HeadlessInput input;
    EventSystem events;
    UIRenderer ui;
    RendererGL renderer;
    Services services(&runtime, ServiceBackends::Headless);
    for (Subsystem* subsystem : std::initializer_list<Subsystem*>{&input, &events, &ui, &renderer})
        runtime.AddSubsystem(*subsystem);
    RegisterScenes(runtime);
    runtime.LoadSceneNow(StartMenuScene::Index);
    // Past the version check's wait, so its overlay is gone.
    for (int frame = 0; frame < 60; ++frame) runtime.RunFrame(kFrameSeconds, kFrameSeconds);
    StartMenu& menu = *StartMenu::m_instance;
    ASSERT_FALSE(menu.m_loading->activeSelf());

    auto shoot = [&](const char* file) {
        runtime.RunFrame(kFrameSeconds, kFrameSeconds);
        EXPECT_TRUE(ScreenCapture::CaptureScreenshot(file));
        return ScreenCapture::CaptureToRGBA();
    };
    const glm::vec4 background = menu.img_Screen->color;
    const auto main = shoot("start_menu.png");
    EXPECT_TRUE(Near(PixelAt(*main, 20, 20), background));
    EXPECT_FALSE(Near(PixelAt(*main, kWidth / 2, kHeight / 2), background)) << "no button in the middle";

    menu.EnableCreate(true);
    menu.m_inpWorldName->SetText("Meadow");
    const auto create = shoot("start_menu_create.png");
    EXPECT_FALSE(Near(PixelAt(*create, kWidth / 2, kHeight / 2), background));

    menu.EnableCreate(false);
    menu.EnableLoad(true);
    menu.SelectWorld(menu.m_scrollListWorlds->transform().GetChild(1)->gameObject());
    runtime.RunFrame(kFrameSeconds, kFrameSeconds);  // the list's height follows at the fixed step
    const auto load = shoot("start_menu_load.png");
    int selected = 0;
    for (int y = kHeight / 3; y < kHeight * 3 / 4; y += 4) selected += Near(PixelAt(*load, kWidth / 2 - 250, y), menu.m_selectedWorldBtnColor);
    EXPECT_GT(selected, 5) << "the selected world's row is not drawn in the selection colour";

    menu.EnableLoad(false);
    menu.EnableOptions(true);
    const auto settings = shoot("start_menu_settings.png");
    EXPECT_FALSE(Near(PixelAt(*settings, kWidth / 2, kHeight / 2), background));

    // The same panel in German: only the words change, so the pictures differ but not the panel's place.
    ASSERT_TRUE(Translation::Use("de"));
    const auto german = shoot("start_menu_settings_de.png");
    Translation::Use(Translation::English);
    int changed = 0;
    for (size_t i = 0; i < german->rgba.size(); i += 4) changed += german->rgba[i] != settings->rgba[i];
    EXPECT_GT(changed, 1000) << "the German labels look like the English ones";
    EXPECT_EQ(PixelAt(*german, 20, 20), PixelAt(*settings, 20, 20)) << "the background stays";

    runtime.RemoveSubsystem(renderer);
    runtime.RemoveSubsystem(ui);
    runtime.RemoveSubsystem(events);
    runtime.RemoveSubsystem(input);
}

}  // namespace
}  // namespace Cubrix
