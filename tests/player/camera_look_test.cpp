/*
 * Checks how drags, a captured mouse and a gamepad stick turn the player and the camera, and how
 * the on-screen joystick turns a drag into axes. The fixture splits looking over two rotators: the
 * player takes the yaw and the camera the pitch. Look tests feed input through the runner and step
 * a frame before they check the result, while the joystick tests call the pointer handlers
 * directly. rotationX grows as the view goes up, but the transform's x angle grows as it goes
 * down, so the two have opposite signs.
 */
#include <gtest/gtest.h>

#include "platform/app/HeadlessRunner.h"
#include "platform/core/GameObject.h"
#include "platform/render/Screen.h"
#include "player/Joystick.h"
#include "player/SimpleMouseRotator.h"

namespace Cubrix {
namespace {

constexpr float kWidth = 1280.0f;
constexpr float kHeight = 720.0f;

struct CameraLookTest : ::testing::Test {
    // The runner is a member and so exists before this body creates any objects. The step at the
    // end gives both rotators their first frame before a test sends input.
    CameraLookTest() {
        Screen::SetSize(static_cast<int>(kWidth), static_cast<int>(kHeight));
        player = &GameObject::Create("Player").AddComponent<SimpleMouseRotator>();
        player->rotationType = SimpleMouseRotator::RotationType::Horizontal;
        camera = &GameObject::Create("Camera").AddComponent<SimpleMouseRotator>();
        camera->rotationType = SimpleMouseRotator::RotationType::Vertical;
        runner.Step();
    }
    // Mouse capture is static state and would carry over into the next test.
    ~CameraLookTest() override { Input::SetMouseCaptured(false); }

    // A finger that lands at `from`, moves by `delta` in `steps` frames and lifts.
    void Drag(int finger, glm::vec2 from, glm::vec2 delta, int steps = 4) {
        runner.input().TouchDown(finger, from);
        // The press gets a frame of its own, so the rotators know the finger before it moves. With
        // four steps, a drag of 1280 then arrives as 320 a frame, and the lift at the end point
        // adds no further movement.
        runner.Step();
        for (int i = 1; i <= steps; ++i) {
            runner.input().TouchMove(finger, from + delta * (static_cast<float>(i) / static_cast<float>(steps)));
            runner.Step();
        }
        runner.input().TouchUp(finger, from + delta);
        runner.Step();
    }
    float Yaw() const { return player->transform().localEulerAngles().y; }
    float Pitch() const { return camera->transform().localEulerAngles().x; }

    HeadlessRunner runner;
    // Plain pointers into objects made by GameObject::Create; the fixture does not delete them.
    SimpleMouseRotator* player = nullptr;
    SimpleMouseRotator* camera = nullptr;
};

TEST_F(CameraLookTest, FullWidthDragTurnsBySensitivityAndDragUpLooksUp) {
    Drag(0, {100, 300}, {kWidth, 0});
    EXPECT_NEAR(Yaw(), player->sensitivityX, 1e-3f);
    // A third of the height gives a third of sensitivityY, as the pitch is scaled by the screen's
    // height and the yaw by its width.
    Drag(0, {100, 100}, {0, kHeight / 3.0f});
    EXPECT_NEAR(camera->rotationX, camera->sensitivityY / 3.0f, 1e-3f);
    EXPECT_NEAR(Pitch(), 360.0f - camera->sensitivityY / 3.0f, 1e-3f);  // negative x tilts up
    EXPECT_GT(camera->transform().forward().y, 0.0f);
}

TEST_F(CameraLookTest, PitchStopsAtTheLimits) {
    // At 900 degrees for a full height, the first drag asks for 900 and the second for -2700, so
    // both run far past the limits at 90 and -90.
    camera->SetSensitivityY(900.0f);
    Drag(0, {10, 10}, {0, kHeight});
    EXPECT_FLOAT_EQ(camera->rotationX, 90.0f);
    Drag(0, {10, 700}, {0, -kHeight * 3.0f});
    EXPECT_FLOAT_EQ(camera->rotationX, -90.0f);
}

TEST_F(CameraLookTest, SecondFingerDoesNotTakeOverUntilTheFirstLifts) {
    runner.input().TouchDown(0, {100, 100});
    runner.Step();
    runner.input().TouchDown(1, {600, 100});
    runner.Step();
    runner.input().TouchMove(1, {600 + kWidth / 2.0f, 100});
    runner.Step();
    EXPECT_NEAR(Yaw(), 0.0f, 1e-4f);
    EXPECT_EQ(player->fingerID, 0);
    runner.input().TouchUp(0, {100, 100});
    runner.Step();
    // -1 means that no finger is held. The second finger is still down but is not taken up in this
    // frame.
    EXPECT_EQ(player->fingerID, -1);
    runner.input().TouchUp(1, {600, 100});
    runner.Step();
    Drag(1, {300, 300}, {kWidth / 2.0f, 0});
    // Half a width gives half of sensitivityX, which also shows that the second finger's earlier
    // movement was dropped and not saved up.
    EXPECT_NEAR(Yaw(), player->sensitivityX / 2.0f, 1e-3f);
}

// A captured mouse reports counts, not screen widths: a full turn takes a desktop player's usual
// arm sweep, and the stored sensitivity factor scales it as it scales a finger drag.
TEST_F(CameraLookTest, CapturedMouseTurnsByItsOwnScaleTimesTheSensitivityFactor) {
    // The bounds of 2000 and 3000 counts keep the scale between 0.12 and 0.18 degrees a count.
    const float fullTurnCounts = 360.0f / player->mouseDegreesPerCount;
    EXPECT_GE(fullTurnCounts, 2000.0f);
    EXPECT_LE(fullTurnCounts, 3000.0f);
    Input::SetMouseCaptured(true);
    for (const float factor : {1.0f, 0.5f}) {
        for (SimpleMouseRotator* rotator : {player, camera}) {
            // The factor is applied to lSensitivityX, the unscaled value, so the second round is
            // half of the original and does not build on the first.
            rotator->SetSensitivityX(rotator->lSensitivityX * factor);
            rotator->SetSensitivityY(rotator->lSensitivityY * factor);
        }
        // Both rotators start again from zero, so each round measures only its own four frames:
        // 400 counts across and 200 up.
        player->transform().SetLocalEulerAngles({});
        camera->transform().SetLocalEulerAngles({});
        for (int i = 0; i < 4; ++i) {
            runner.input().MouseMotion({100.0f, 50.0f});
            runner.Step();
        }
        EXPECT_NEAR(Yaw(), 400.0f * player->mouseDegreesPerCount * factor, 1e-2f) << factor;
        EXPECT_NEAR(camera->rotationX, 200.0f * camera->mouseDegreesPerCount * factor, 1e-2f) << factor;
    }

    const float yaw = Yaw();
    Input::SetMouseCaptured(false);
    runner.input().MouseMotion({100.0f, 0.0f});
    runner.Step();
    EXPECT_NEAR(Yaw(), yaw, 1e-3f);  // the free mouse does not look
}

// At the pitch limit the camera looks straight down; turning on from there must keep its heading
// rather than read a flipped one back from the rotation.
TEST_F(CameraLookTest, AGamepadsRightStickTurnsAtASpeed) {
    runner.input().PadConnect();
    runner.input().PadAxisTo(PadAxis::RightX, 1.0f);
    // The vertical axis is off centre on purpose: a stick that does not rest exactly at zero must
    // not make the view drift.
    runner.input().PadAxisTo(PadAxis::RightY, 0.1f);  // inside the dead zone: no pitch
    runner.RunFrames(60);                             // one second
    EXPECT_NEAR(Yaw(), player->padDegreesPerSecond, 3.0f);
    EXPECT_NEAR(Pitch(), 0.0f, 0.01f);
    runner.input().PadAxisTo(PadAxis::RightX, 0.0f);
    runner.RunFrames(10);
    EXPECT_NEAR(Yaw(), player->padDegreesPerSecond, 3.0f) << "a stick at rest stops turning";
}

TEST_F(CameraLookTest, LookingPastStraightDownKeepsTheHeading) {
    Input::SetMouseCaptured(true);
    // The first move of 300 counts already tilts the view by at least 36 degrees at 0.12 a count,
    // enough for the 0.5 asked of up().z. The next two push far past the limit, and the small ones
    // jitter around it, where a heading read back from the rotation could flip.
    for (const float down : {-300.0f, -900.0f, -900.0f, -5.0f, 3.0f, -2.0f}) {
        runner.input().MouseMotion({0.0f, down});
        runner.Step();
        // The top of the view points ahead, never behind.
        EXPECT_GT(camera->transform().up().z, 0.5f) << down;
        EXPECT_GE(camera->transform().forward().z, -1e-3f) << down;
        EXPECT_GE(camera->rotationX, camera->minimumY);
    }
    EXPECT_LT(camera->transform().forward().y, -0.99f);
    // 600 counts up are at least 72 degrees, which brings the view from straight down to near the
    // horizon.
    for (int i = 0; i < 3; ++i) {
        runner.input().MouseMotion({0.0f, 200.0f});
        runner.Step();
    }
    EXPECT_GT(camera->transform().forward().z, 0.5f);  // looking ahead again, not behind
}

// Something else (a seat, the player file) may turn the object; the next drag goes on from there.
TEST_F(CameraLookTest, TurnsGoOnFromARotationSetElsewhere) {
    player->transform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    // An x angle of 90 is straight down and is taken over as rotationX -90. The drag below adds
    // half of sensitivityY to that; a rotator that kept its own old value would start from 0.
    camera->transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    Drag(0, {100, 300}, {kWidth / 2.0f, kHeight / 2.0f});
    EXPECT_NEAR(Yaw(), 90.0f + player->sensitivityX / 2.0f, 1e-3f);
    EXPECT_NEAR(camera->rotationX, -90.0f + camera->sensitivityY / 2.0f, 1e-3f);
    EXPECT_GT(camera->transform().forward().z, 0.1f);
}

TEST_F(CameraLookTest, SensitivityGivenBeforeStartIsKept) {
    auto& late = GameObject::Create("Late").AddComponent<SimpleMouseRotator>();
    // Set before the component's first frame. Starting must fill in only what was not given: X
    // stays at 30, while Y takes its default from lSensitivityY.
    late.SetSensitivityX(30.0f);
    runner.Step();
    EXPECT_FLOAT_EQ(late.sensitivityX, 30.0f);
    EXPECT_FLOAT_EQ(late.sensitivityY, late.lSensitivityY);
}

TEST_F(CameraLookTest, OrbitSwingsAroundTheTarget) {
    GameObject& target = GameObject::Create("Target");
    auto& orbit = GameObject::Create("Orbiter").AddComponent<SimpleMouseRotator>();
    // The offset and the target are in place before the first step, so the orbit begins five units
    // from the target.
    orbit.transform().SetPosition({0, 0, -5});
    orbit.target_RotateAround = &target.transform();
    runner.Step();
    orbit.SetXAngle(90.0f);
    runner.Step();
    const glm::vec3 at = orbit.transform().position();
    EXPECT_NEAR(glm::length(at), 5.0f, 1e-4f);
    EXPECT_NEAR(at.y, 0.0f, 1e-4f);
    // A quarter turn moves the whole distance from z to x. The sign is left open, so either
    // direction of turning passes.
    EXPECT_NEAR(std::abs(at.x), 5.0f, 1e-4f);
}

TEST(JoystickTest, CircleKnobStopsAtItsZoneAndReturnsOnRelease) {
    HeadlessRunner runner;
    GameObject& knob = GameObject::Create("Knob");
    Joystick& stick = GameObject::Create("Stick").AddComponent<Joystick>();
    stick.m_joystickButton = &knob.transform();
    stick.joystickZone = 50;
    stick.JoystickZoneType = Joystick::JoystickType::circle;
    runner.RunFrames(10);
    PointerEventData drag;
    drag.pressPosition = {400, 300};
    // The finger is 150 to the right of the press with a zone of 50, so the knob stops at 50 and
    // the axis at 1 instead of 3.
    drag.position = {550, 300};
    stick.OnPointerDown(drag);
    EXPECT_EQ(stick.virtualAxes, glm::vec2(1.0f, 0.0f));
    EXPECT_EQ(knob.transform().localPosition(), glm::vec3(50.0f, 0.0f, 0.0f));
    stick.OnPointerUp(drag);
    EXPECT_EQ(stick.virtualAxes, glm::vec2(0.0f));
    EXPECT_EQ(knob.transform().localPosition(), glm::vec3(0.0f));
}

TEST(JoystickTest, ZoneOfNoSizeGivesNoAxes) {
    HeadlessRunner runner;
    Joystick& stick = GameObject::Create("Stick").AddComponent<Joystick>();
    // joystickZone is not set here. Dividing the drag by a zone of zero would give infinity or
    // NaN, and neither equals 0, so the comparison catches both for either shape.
    for (auto type : {Joystick::JoystickType::circle, Joystick::JoystickType::square}) {
        stick.JoystickZoneType = type;
        PointerEventData drag;
        drag.position = {30, 40};
        stick.OnDrag(drag);
        EXPECT_EQ(stick.virtualAxes, glm::vec2(0.0f));
    }
}

}  // namespace
}  // namespace Cubrix
