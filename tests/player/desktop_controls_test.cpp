/*
 * Feeds synthetic keys, mouse buttons and gamepad input to the desktop controls and checks what
 * reaches the player, the camera's event sender and the stored preferences. The fixture adds the
 * component to the scene's player and runs a frame, so it is running before a test sends input.
 * Input is queued and takes effect when a frame runs, which is why a step stands between an input
 * and its check. Mouse capture and the stored flying setting are shared beyond one scene, so the
 * fixture clears both at the end.
 */
#include <gtest/gtest.h>

#include "PlayerTestScene.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Camera.h"
#include "player/DesktopControls.h"
#include "state/PreferenceKeys.h"

namespace Cubrix::Testing {
namespace {

struct DesktopControlsTest : ::testing::Test {
    DesktopControlsTest() {
        scene.camera->AddComponent<Camera>();
        scene.player->gameObject().AddComponent<DesktopControls>();
        scene.runner.Step(kFrame);
    }
    ~DesktopControlsTest() override {
        Input::SetMouseCaptured(false);
        PlayerPrefs::DeleteKey(PreferenceKeys::Flying);
    }
    // Down in one frame, up in the next.
    void Press(KeyCode key) {
        input().KeyPress(key);
        scene.runner.RunFrames(2, kFrame);
    }
    HeadlessInput& input() { return scene.runner.input(); }

    PlayerTestScene scene;
    // Bound to the scene's player, so it has to be declared after the scene.
    PlayerController& player = *scene.player;
};

TEST_F(DesktopControlsTest, TabCapturesAndTabOrBackReleases) {
    Press(KeyCode::Tab);
    EXPECT_TRUE(Input::mouseCaptured());
    Press(KeyCode::Tab);
    EXPECT_FALSE(Input::mouseCaptured());
    // Captures again so that Escape has something to release.
    Press(KeyCode::Tab);
    Press(KeyCode::Escape);
    EXPECT_FALSE(Input::mouseCaptured());
}

TEST_F(DesktopControlsTest, CapturedMouseButtonsSwingTheArmsWhileHeld) {
    struct Case {
        int button;
        int blockEvent;
    };
    Press(KeyCode::Tab);
    // The right button (1) gives block event 1 and the left (0) gives 2. The same event must still
    // stand after five more frames and fall back to 0 in the first frame after release.
    for (const Case c : {Case{1, 1}, Case{0, 2}}) {
        input().MouseDown(c.button, {10, 10});
        scene.runner.Step(kFrame);
        EXPECT_EQ(player.CurrentBlockEvent(), c.blockEvent);
        scene.runner.RunFrames(5, kFrame);
        EXPECT_EQ(player.CurrentBlockEvent(), c.blockEvent);
        input().MouseUp(c.button, {10, 10});
        scene.runner.Step(kFrame);
        EXPECT_EQ(player.CurrentBlockEvent(), 0);
    }
}

TEST_F(DesktopControlsTest, FreeMouseButtonsDoNotSwing) {
    input().MouseDown(1, {10, 10});
    scene.runner.Step(kFrame);
    EXPECT_EQ(player.CurrentBlockEvent(), 0);
}

TEST_F(DesktopControlsTest, ReleasingTheMouseEndsAHeldSwing) {
    Press(KeyCode::Tab);
    input().MouseDown(1, {10, 10});
    scene.runner.Step(kFrame);
    // The button is still down here; giving the mouse free must end the swing without waiting for
    // its release.
    Press(KeyCode::Tab);
    EXPECT_EQ(player.CurrentBlockEvent(), 0);
}

TEST_F(DesktopControlsTest, FDoesWhatTheFlyButtonDoes) {
    const bool canFlyBefore = player.bCanFly;
    Press(KeyCode::F);
    const int storedByKey = PlayerPrefs::GetInt(PreferenceKeys::Flying, 0);
    const bool canFlyByKey = player.bCanFly;
    // Undoes both effects of the key, the stored setting and the flag, so the button starts from
    // the same state and the two results can be compared.
    PlayerPrefs::DeleteKey(PreferenceKeys::Flying);
    player.bCanFly = canFlyBefore;
    scene.hud->OnClickFlyingBtn();
    EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKeys::Flying, 0), storedByKey);
    EXPECT_EQ(player.bCanFly, canFlyByKey);
    // Without this the test would also pass if neither the key nor the button did anything.
    EXPECT_EQ(storedByKey, 1);
}

TEST_F(DesktopControlsTest, FTogglesFlyingWithoutAHud) {
    Destroy(&scene.hud->gameObject());
    // Lets the destruction take effect before the global reference to the HUD is cleared, so F has
    // to toggle the player with no HUD present.
    scene.runner.Step(kFrame);
    Global::uiController.reset();
    Press(KeyCode::F);
    EXPECT_TRUE(player.bCanFly);
    Press(KeyCode::F);
    EXPECT_FALSE(player.bCanFly);
}

TEST_F(DesktopControlsTest, EPressesTheToggleButton) {
    scene.sender->SetEnabled(false);  // no look pass to use the press up
    Press(KeyCode::E);
    EXPECT_EQ(scene.sender->lastClickedButton, ButtonTypes::toggle);
}

TEST_F(DesktopControlsTest, AGamepadFliesUsesAndSwingsWithItsButtonsAndTriggers) {
    input().PadConnect();
    Press(KeyCode::PadNorth);
    EXPECT_TRUE(player.bCanFly);
    scene.sender->SetEnabled(false);
    Press(KeyCode::PadWest);
    EXPECT_EQ(scene.sender->lastClickedButton, ButtonTypes::toggle);
    // The right trigger gives block event 1 and the left 2. A pull of 0.9 counts as held and 0.1
    // as released, so the threshold lies between them.
    const struct {
        PadAxis trigger;
        int blockEvent;
    } cases[] = {{PadAxis::RightTrigger, 1}, {PadAxis::LeftTrigger, 2}};
    for (const auto& c : cases) {
        input().PadAxisTo(c.trigger, 0.9f);
        scene.runner.RunFrames(5, kFrame);
        EXPECT_EQ(player.CurrentBlockEvent(), c.blockEvent) << "held without capturing the mouse";
        input().PadAxisTo(c.trigger, 0.1f);
        scene.runner.Step(kFrame);
        EXPECT_EQ(player.CurrentBlockEvent(), 0);
    }
}

TEST_F(DesktopControlsTest, KeysTypedIntoATextFieldAreNotCommands) {
    // Loading has to end and the player has to settle first: a player that cannot walk yet, or is
    // still falling, would make the distance check worthless.
    ASSERT_TRUE(scene.FinishLoading());
    scene.runner.RunFrames(30, kFrame);
    const glm::vec3 start = player.transform().position();
    Input::StartTextInput();
    // These keys would fly, walk, capture the mouse and jump if they were taken as commands. They
    // stay down for the 30 frames.
    for (KeyCode key : {KeyCode::F, KeyCode::W, KeyCode::D, KeyCode::Tab, KeyCode::Space}) input().KeyDown(key);
    scene.runner.RunFrames(30, kFrame);
    // No frame runs after this, so the keys still held cannot act before the checks.
    Input::StopTextInput();
    EXPECT_FALSE(Input::mouseCaptured());
    EXPECT_FALSE(player.canJump);
    EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKeys::Flying, 0), 0);
    EXPECT_NEAR(glm::distance(player.transform().position(), start), 0.0f, 1e-3f);
}

}  // namespace
}  // namespace Cubrix::Testing
