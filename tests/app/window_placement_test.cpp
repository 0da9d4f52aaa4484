// The window opens where the player left it: size, place and fullscreen survive a restart, and
// F11's fullscreen keeps the windowed size for the next run.
#include <gtest/gtest.h>

#include "OffscreenWindow.h"
#include "platform/TempFolder.h"
#include "platform/app/Window.h"
#include "platform/app/WindowPlacement.h"
#include "platform/prefs/PlayerPrefs.h"

namespace Cubrix {
namespace {

TEST(WindowPlacement, FullscreenAndTheWindowedSizeSurviveARestart) {
    Testing::TempFolder data;
    // The test program's one window: closing a window would unload Mesa's driver mid-run.
    Window* window = Testing::OffscreenWindow(900, 500);
    ASSERT_TRUE(window);
    window->SetFullscreen(true);
    EXPECT_TRUE(window->fullscreen());
    WindowPlacement::Remember(*window);
    window->SetFullscreen(false);

    WindowOptions next;
    WindowPlacement::Restore(next);
    EXPECT_TRUE(next.fullscreen);
    EXPECT_EQ(next.width, 900) << "the windowed size, not the fullscreen one";
    EXPECT_EQ(next.height, 500);
    EXPECT_TRUE(next.position);
}

TEST(WindowPlacement, StoredSizesTooSmallForTheHudAreIgnored) {
    Testing::TempFolder data;
    const struct {
        int width, height;
        int expectedWidth;
    } cases[] = {{100, 100, 1280}, {639, 720, 1280}, {1600, 359, 1280}, {640, 360, 640}, {1920, 1080, 1920}};
    for (const auto& c : cases) {
        PlayerPrefs::SetInt(WindowPlacement::WidthKey, c.width);
        PlayerPrefs::SetInt(WindowPlacement::HeightKey, c.height);
        WindowOptions options;
        WindowPlacement::Restore(options);
        EXPECT_EQ(options.width, c.expectedWidth) << c.width << "x" << c.height;
        EXPECT_FALSE(options.fullscreen);
    }
}

}  // namespace
}  // namespace Cubrix
