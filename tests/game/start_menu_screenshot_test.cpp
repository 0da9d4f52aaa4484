// The start menu drawn with OpenGL ES under SDL's offscreen driver: the main menu over its world,
// the create panel with a typed name, the load panel listing three worlds with one selected, and the
// settings panel. The frames are kept as start_menu.png, start_menu_create.png, start_menu_load.png
// and start_menu_settings.png in the test's working folder for a look by eye.
#include <cmath>

#include <gtest/gtest.h>

#include "OffscreenMenu.h"
#include "OffscreenWindow.h"
#include "content/MenuBackdrop.h"
#include "content/SceneSettings.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/ScreenCapture.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture.h"
#include "platform/text/Translation.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "shell/StartMenu.h"

namespace Cubrix {
namespace {

constexpr int kWidth = 1280, kHeight = 720;

// Rows run bottom to top.
glm::ivec3 PixelAt(const Texture& picture, int x, int y) {
    const uint8_t* p = &picture.rgba[(static_cast<size_t>(y) * static_cast<size_t>(picture.width) + static_cast<size_t>(x)) * 4];
    return {p[0], p[1], p[2]};
}

bool Near(glm::ivec3 actual, glm::vec4 expected) {
    const glm::ivec3 diff = glm::abs(actual - glm::ivec3(glm::round(glm::vec3(expected) * 255.0f)));
    return diff.x <= 6 && diff.y <= 6 && diff.z <= 6;
}

// Grass and leaves: clearly more green than red or blue.
int GreenPixels(const Texture& picture, int fromY, int toY) {
    int green = 0;
    for (int y = fromY; y < toY; y += 2)
        for (int x = 0; x < picture.width; x += 2) {
            const glm::ivec3 p = PixelAt(picture, x, y);
            green += p.g > p.r + 20 && p.g > p.b + 20;
        }
    return green;
}

glm::vec4 BoxColor(const GameObject& panel) { return panel.transform().Find("Box")->gameObject().GetComponent<Image>()->color; }

TEST(StartMenuScreenshot, ShowsTheMenuAndEachPanel) {
    Window* window = Testing::OffscreenWindow(kWidth, kHeight);
    ASSERT_TRUE(window) << "no offscreen GL ES 3.0 context";
    Testing::OffscreenMenu game(*window, {"Castle Hill", "Flatland", "My Island"});
    ASSERT_EQ(Screen::width(), kWidth);
    StartMenu& menu = *StartMenu::m_instance;
    ASSERT_FALSE(menu.m_loading->activeSelf());
    ASSERT_TRUE(game.WaitForBackdrop()) << "the menu's world was never meshed";

    auto shoot = [&](const char* file) {
        game.RunFrames(1);
        EXPECT_TRUE(ScreenCapture::CaptureScreenshot(file));
        return ScreenCapture::CaptureToRGBA();
    };
    // A still world from one side, so every run sees the same view and the panels' pictures differ
    // by the panels alone.
    MenuBackdrop& backdrop = *GameObject::Find(MenuBackdrop::ObjectName)->GetComponent<MenuBackdrop>();
    backdrop.degreesPerSecond = 0.0f;
    backdrop.angleDegrees = 30.0f;
    // The backdrop draws a new picture a few times a second, shown from the frame after: one of the
    // still camera first.
    game.RunFrames(1 + static_cast<int>(std::ceil(1.0f / (MenuBackdrop::PicturesPerSecond * Testing::OffscreenMenu::kFrameSeconds))));
    // The sky shows through the menu's shade at the top, the land below it.
    const glm::vec4 shade = GameObject::Find(MenuBackdrop::CameraObjectName)->GetComponent<Camera>()->pictureShade;
    ASSERT_GT(shade.a, 0.0f);
    const glm::vec4 skyThroughShade = glm::mix(SceneSettings::SkyColor, shade, shade.a);
    const auto main = shoot("start_menu.png");
    EXPECT_TRUE(Near(PixelAt(*main, 20, kHeight - 20), skyThroughShade));
    EXPECT_GT(GreenPixels(*main, 0, kHeight / 3), 5000) << "no land behind the menu";
    EXPECT_FALSE(Near(PixelAt(*main, kWidth / 2, kHeight / 2), skyThroughShade)) << "no button in the middle";
    EXPECT_EQ(GreenPixels(*main, kHeight - 80, kHeight), 0) << "the camera looks into the ground, not over it";

    menu.EnableCreate(true);
    menu.m_inpWorldName->SetText("Meadow");
    const auto create = shoot("start_menu_create.png");
    EXPECT_TRUE(Near(PixelAt(*create, kWidth / 2, kHeight / 2), BoxColor(*menu.m_createPanel)));

    menu.EnableCreate(false);
    menu.EnableLoad(true);
    menu.SelectWorld(menu.m_scrollListWorlds->transform().GetChild(1)->gameObject());
    game.RunFrames(1);  // the list's height follows at the fixed step
    const auto load = shoot("start_menu_load.png");
    int selected = 0;
    for (int y = kHeight / 3; y < kHeight * 3 / 4; y += 4) selected += Near(PixelAt(*load, kWidth / 2 - 250, y), menu.m_selectedWorldBtnColor);
    EXPECT_GT(selected, 5) << "the selected world's row is not drawn in the selection colour";

    menu.EnableLoad(false);
    menu.EnableOptions(true);
    const auto settings = shoot("start_menu_settings.png");
    EXPECT_TRUE(Near(PixelAt(*settings, kWidth / 2 - 10, kHeight / 2), BoxColor(*menu.m_optionsPanel)));

    // The same panel in German: only the words change, so the pictures differ but not the panel's place.
    ASSERT_TRUE(Translation::Use("de"));
    const auto german = shoot("start_menu_settings_de.png");
    Translation::Use(Translation::English);
    int changed = 0;
    for (size_t i = 0; i < german->rgba.size(); i += 4) changed += german->rgba[i] != settings->rgba[i];
    EXPECT_GT(changed, 1000) << "the German labels look like the English ones";
    EXPECT_EQ(PixelAt(*german, 20, 20), PixelAt(*settings, 20, 20)) << "the background stays";
}

}  // namespace
}  // namespace Cubrix
