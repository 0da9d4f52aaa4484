// The screenshot sharer: one capture however many requests arrive in a frame, the texts it shares,
// the picture in the cache folder, the analytics event, and the HUD's Photo button asking for it a
// second after it hid the controls.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "HudTestScene.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture.h"
#include "platform/services/ShareSheetHeadless.h"
#include "platform/storage/Storage.h"
#include "shell/NativeScreenshotSharing.h"

namespace Cubrix {
namespace {

// Fixture that keeps each analytics event as one "name/parameter/value" string, so a test can
// compare the whole list at once, and reads the shared pictures back from the headless share
// sheet.
class ScreenshotSharing : public Testing::HudTestScene {
protected:
    void SetUp() override {
        HudTestScene::SetUp();
        // The callback holds this fixture's address, so TearDown has to clear it before the
        // fixture is gone.
        Global::m_analyticsApp = [this](std::string_view name, std::string_view parameter, std::string_view value) {
            events.push_back(std::string(name) + "/" + std::string(parameter) + "/" + std::string(value));
        };
    }
    void TearDown() override {
        Global::m_analyticsApp = nullptr;
        // The Photo test sees this global set at its capture, so it is put back here for the tests
        // that follow.
        Global::bIsTakingScreenshot = false;
        HudTestScene::TearDown();
    }
    // The cast is to a reference, so any other sharing service throws std::bad_cast instead of
    // giving a null pointer.
    ShareSheetHeadless& sheet() { return dynamic_cast<ShareSheetHeadless&>(Services::Sharing()); }

    std::vector<std::string> events;
};

TEST_F(ScreenshotSharing, TwoRequestsInOneFrameShareOnePictureWithTheStoreLinkLast) {
    StartHud();
    NativeScreenshotSharing* sharing = NativeScreenshotSharing::m_instance.get();
    ASSERT_TRUE(sharing);
    sharing->ShareScreenshot();
    sharing->ShareScreenshot();
    // No frame has run yet, so both requests fall into the same pending capture; one step
    // completes it and clears the flag.
    EXPECT_TRUE(sharing->isProcessing);
    runner().Step();
    EXPECT_FALSE(sharing->isProcessing);
    runner().RunFrames(3);

    ASSERT_EQ(sheet().shown().size(), 1u);
    const ShareRequest& request = sheet().shown().front();
    EXPECT_EQ(request.subject(), "Quarrydale");
    EXPECT_EQ(request.text(), "Created in Quarrydale!\nFree Download Now!\n" + Global::m_storeLink);
    // Takes what follows the second line break. The breaks stand at positions 22 and 41, so the
    // rest starts at 42 and must be the link alone, with nothing after it.
    EXPECT_EQ(request.text().substr(request.text().find('\n', request.text().find('\n') + 1) + 1), Global::m_storeLink);
    ASSERT_EQ(request.files().size(), 1u);
    const std::filesystem::path file = request.files().front();
    EXPECT_EQ(file.parent_path(), std::filesystem::path(Storage::TemporaryCachePath()));
    EXPECT_EQ(file.filename().string(), sharing->screenshotName);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(sharing->screenshotName.rfind("screen_", 0), 0u);
    const std::shared_ptr<Texture> picture = Texture::LoadPNG(file.string());
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, Screen::width());
    EXPECT_EQ(picture->height, Screen::height());
    EXPECT_EQ(events, (std::vector<std::string>{"ScreenShare/InGame/1"}));

    // A later request is a new capture.
    sharing->ShareScreenshot();
    runner().Step();
    EXPECT_EQ(sheet().shown().size(), 2u);
}

TEST_F(ScreenshotSharing, PhotoButtonCapturesOneSecondLaterWhileTheControlsAreHidden) {
    UIController& controller = StartHud();
    const size_t before = sheet().shown().size();
    bool panelShownAtCapture = true;
    Tap("MainPanel/Btn_Screenshot");
    // The panel is sampled before the share count is checked, so the value left at the end belongs
    // to the frame in which the new share was seen.
    runner().RunUntil([&] {
        panelShownAtCapture = controller.mainPanel->activeSelf();
        return sheet().shown().size() > before;
    }, 120);
    ASSERT_EQ(sheet().shown().size(), before + 1);
    EXPECT_FALSE(panelShownAtCapture);
    EXPECT_TRUE(Global::bIsTakingScreenshot);
    runner().RunFrames(60);
    EXPECT_TRUE(controller.mainPanel->activeSelf());
    EXPECT_EQ(sheet().shown().size(), before + 1);
}

}  // namespace
}  // namespace Cubrix
