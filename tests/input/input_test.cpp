// Scripted input reaches game code in the right frames, and app events reach components.
#include <gtest/gtest.h>

#include "platform/app/Application.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/input/Input.h"

namespace Cubrix {
namespace {

// Tests queue events through input, call runner.Step() to deliver them, then read the result from
// the static Input functions, as game code does.
class InputTest : public ::testing::Test {
protected:
    HeadlessRunner runner;
    // Must stay below runner: members are initialised in declaration order, and this reference
    // comes from it.
    HeadlessInput& input = runner.input();
};

TEST_F(InputTest, TouchGoesThroughItsPhasesOneFrameAtATime) {
    input.TouchDown(3, {10, 20});
    EXPECT_EQ(Input::touchCount(), 0);  // delivered on the next frame
    runner.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);

    runner.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    input.TouchMove(3, {15, 18});
    // Moves queued for one frame merge: the position is the last one, and the delta runs from the
    // previous frame's (10, 20) to (18, 30), giving (8, 10) rather than the last move's own (3,
    // 12).
    input.TouchMove(3, {18, 30});
    runner.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(8, 10));
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(18, 30));

    input.TouchUp(3, {18, 30});
    // A lifted touch is still listed for one frame as Ended, so game code can react to it, and is
    // gone on the frame after.
    runner.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    runner.Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

// One frame can show only one phase per touch, so the lift waits for the second frame instead of
// hiding the press.
TEST_F(InputTest, TapBetweenTwoFramesShowsBeganThenEnded) {
    input.TouchDown(0, {5, 5});
    input.TouchUp(0, {5, 5});
    runner.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    runner.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

// Phones give the next finger the lowest free id, so a lift and a new tap can share one between frames.
TEST_F(InputTest, SecondTapOnTheSameFingerBetweenTwoFramesIsKept) {
    input.TouchDown(0, {5, 5});
    runner.Step();
    input.TouchUp(0, {5, 5});
    input.TouchDown(0, {40, 40});
    input.TouchUp(0, {40, 40});
    // Only the first tap's lift shows here. The second tap has the same id, so its press waits for
    // the next frame and its lift for the one after; three queued events take three frames.
    runner.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    runner.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(40, 40));
    runner.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(InputTest, TwoFingersKeepTheirIds) {
    input.TouchDown(0, {1, 1});
    input.TouchDown(1, {100, 1});
    runner.Step();
    ASSERT_EQ(Input::touchCount(), 2);
    input.TouchUp(0, {1, 1});
    runner.Step();
    // The first step shows finger 0 as Ended and this one drops it. Finger 1 then moves from index
    // 1 to index 0, so a finger must be followed by its fingerId and not by its index.
    runner.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    // The empty touch has the same id as a real finger 0, so callers need touchCount to tell them
    // apart.
    EXPECT_EQ(Input::GetTouch(5).fingerId, 0);  // out of range gives an empty touch
}

TEST_F(InputTest, KeysAreDownHeldAndUpInTheRightFrames) {
    // Holds the three answers for one frame, since the next Step changes them.
    struct Frame {
        bool down, held, up;
    };
    input.KeyDown(KeyCode::W);
    runner.Step();
    const Frame pressed{Input::GetKeyDown(KeyCode::W), Input::GetKey(KeyCode::W), Input::GetKeyUp(KeyCode::W)};
    runner.Step();
    const Frame holding{Input::GetKeyDown(KeyCode::W), Input::GetKey(KeyCode::W), Input::GetKeyUp(KeyCode::W)};
    input.KeyUp(KeyCode::W);
    runner.Step();
    const Frame released{Input::GetKeyDown(KeyCode::W), Input::GetKey(KeyCode::W), Input::GetKeyUp(KeyCode::W)};
    EXPECT_TRUE(pressed.down && pressed.held && !pressed.up);
    EXPECT_TRUE(!holding.down && holding.held && !holding.up);
    EXPECT_TRUE(!released.down && !released.held && released.up);
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
}

// A press and release queued together are spread over two frames, down on the first and up on the
// second, so a quick key tap is not lost.
TEST_F(InputTest, PressBetweenFramesAndBackKey) {
    input.KeyPress(KeyCode::Escape);
    input.KeyPress(KeyCode::Space);
    runner.Step();
    EXPECT_TRUE(Input::backKeyDown());
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    runner.Step();
    EXPECT_FALSE(Input::backKeyDown());
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
}

TEST_F(InputTest, TextLastsOneFrame) {
    Input::StartTextInput();
    EXPECT_TRUE(input.textInputRequested());
    input.TypeText("ab");
    // Two bytes forming one UTF-8 character; text typed between two frames is joined in order,
    // byte for byte.
    input.TypeText("\xC3\xA9");
    runner.Step();
    EXPECT_EQ(Input::inputString(), "ab\xC3\xA9");
    runner.Step();
    EXPECT_EQ(Input::inputString(), "");
    Input::StopTextInput();
    EXPECT_FALSE(input.textInputRequested());
}

TEST_F(InputTest, MouseButtonsPositionAndDelta) {
    // Sets a known starting point, so the press at (110, 60) gives a delta of (10, 10).
    input.MouseMove({100, 50});
    runner.Step();
    input.MouseDown(1, {110, 60});
    runner.Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(110, 60));
    EXPECT_EQ(Input::mouseDelta(), glm::vec2(10, 10));
    input.MouseUp(1, {110, 60});
    runner.Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    EXPECT_EQ(Input::mouseDelta(), glm::vec2(0, 0));
    // A button number that has had no event simply reads as not held.
    EXPECT_FALSE(Input::GetMouseButton(7));
}

TEST_F(InputTest, CapturedMouseReportsRelativeMotion) {
    Input::SetMouseCaptured(true);
    EXPECT_TRUE(Input::mouseCaptured());
    input.MouseMotion({3, -2});
    input.MouseMotion({1, 1});
    // Motions between two frames add up: (3, -2) + (1, 1) = (4, -1). Without new motion the next
    // frame's delta returns to zero.
    runner.Step();
    EXPECT_EQ(Input::mouseDelta(), glm::vec2(4, -1));
    runner.Step();
    EXPECT_EQ(Input::mouseDelta(), glm::vec2(0, 0));
}

// Writes each app event as a word into the test's list. The callbacks use log unchecked, so it
// must be set before the first event is delivered.
struct AppEvents : Component {
    std::vector<std::string>* log = nullptr;
    void OnApplicationPause(bool paused) override { log->push_back(paused ? "pause" : "resume"); }
    void OnApplicationFocus(bool focused) override { log->push_back(focused ? "focus" : "blur"); }
    void OnApplicationQuit() override { log->push_back("quit"); }
};

TEST_F(InputTest, AppEventsReachComponentsOnTheNextFrame) {
    std::vector<std::string> log;
    GameObject::Create("Listener").AddComponent<AppEvents>().log = &log;
    input.Focus(false);
    input.Pause(true);
    // Posting an event calls nothing by itself; the components hear of it during the next Step.
    EXPECT_TRUE(log.empty());
    runner.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"blur", "pause"}));
    EXPECT_TRUE(runner.runtime().applicationPaused());

    input.Pause(false);
    input.Focus(true);
    input.Quit();
    runner.Step();
    // Events delivered in the same frame keep the order in which they were posted, with quit last
    // here.
    EXPECT_EQ(log, (std::vector<std::string>{"blur", "pause", "resume", "focus", "quit"}));
    EXPECT_TRUE(Application::quitRequested());
}

// A plain TEST, because the fixture would keep a runner of its own alive throughout. The first
// runner is destroyed with a key and a finger still down, and since Input is read through static
// functions, that state must not reach the next runner.
TEST(InputReset, ANewRunnerStartsWithNothingHeld) {
    {
        HeadlessRunner runner;
        runner.input().KeyDown(KeyCode::A);
        runner.input().TouchDown(0, {1, 1});
        runner.Step();
        ASSERT_TRUE(Input::GetKey(KeyCode::A));
    }
    HeadlessRunner next;
    next.Step();
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
    EXPECT_EQ(Input::touchCount(), 0);
}

}  // namespace
}  // namespace Cubrix
