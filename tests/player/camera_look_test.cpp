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
    CameraLookTest() {
        Screen::SetSize(static_cast<int>(kWidth), static_cast<int>(kHeight));
        player = &GameObject::Create("Player").AddComponent<SimpleMouseRotator>();
        player->rotationType = SimpleMouseRotator::RotationType::Horizontal;
        camera = &GameObject::Create("Camera").AddComponent<SimpleMouseRotator>();
        camera->rotationType = SimpleMouseRotator::RotationType::Vertical;
        runner.Step();
    }
    ~CameraLookTest() override { Input::SetMouseCaptured(false); }

    // A finger that lands at `from`, moves by `delta` in `steps` frames and lifts.
    void Drag(int finger, glm::vec2 from, glm::vec2 delta, int steps = 4) {
        runner.input().TouchDown(finger, from);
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
    SimpleMouseRotator* player = nullptr;
    SimpleMouseRotator* camera = nullptr;
};

TEST_F(CameraLookTest, FullWidthDragTurnsBySensitivityAndDragUpLooksUp) {
    Drag(0, {100, 300}, {kWidth, 0});
    EXPECT_NEAR(Yaw(), player->sensitivityX, 1e-3f);
    Drag(0, {100, 100}, {0, kHeight / 3.0f});
    EXPECT_NEAR(camera->rotationX, camera->sensitivityY / 3.0f, 1e-3f);
    EXPECT_NEAR(Pitch(), 360.0f - camera->sensitivityY / 3.0f, 1e-3f);  // negative x tilts up
    EXPECT_GT(camera->transform().forward().y, 0.0f);
}

TEST_F(CameraLookTest, PitchStopsAtTheLimits) {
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
    EXPECT_EQ(player->fingerID, -1);
    runner.input().TouchUp(1, {600, 100});
    runner.Step();
    Drag(1, {300, 300}, {kWidth / 2.0f, 0});
    EXPECT_NEAR(Yaw(), player->sensitivityX / 2.0f, 1e-3f);
}

TEST_F(CameraLookTest, CapturedMouseTurnsExactlyAsTheSameFingerDrag) {
    const glm::vec2 delta{kWidth / 4.0f, kHeight / 5.0f};
    Drag(0, {200, 200}, delta);
    const float yawByFinger = Yaw();
    const float pitchByFinger = camera->rotationX;

    player->transform().SetLocalEulerAngles({});
    camera->transform().SetLocalEulerAngles({});
    camera->rotationX = 0.0f;
    Input::SetMouseCaptured(true);
    for (int i = 0; i < 4; ++i) {
        runner.input().MouseMotion(delta / 4.0f);
        runner.Step();
    }
    EXPECT_NEAR(Yaw(), yawByFinger, 1e-3f);
    EXPECT_NEAR(camera->rotationX, pitchByFinger, 1e-3f);

    Input::SetMouseCaptured(false);
    runner.input().MouseMotion(delta);
    runner.Step();
    EXPECT_NEAR(Yaw(), yawByFinger, 1e-3f);  // the free mouse does not look
}

TEST_F(CameraLookTest, SensitivityGivenBeforeStartIsKept) {
    auto& late = GameObject::Create("Late").AddComponent<SimpleMouseRotator>();
    late.SetSensitivityX(30.0f);
    runner.Step();
    EXPECT_FLOAT_EQ(late.sensitivityX, 30.0f);
    EXPECT_FLOAT_EQ(late.sensitivityY, late.lSensitivityY);
}

TEST_F(CameraLookTest, OrbitSwingsAroundTheTarget) {
    GameObject& target = GameObject::Create("Target");
    auto& orbit = GameObject::Create("Orbiter").AddComponent<SimpleMouseRotator>();
    orbit.transform().SetPosition({0, 0, -5});
    orbit.target_RotateAround = &target.transform();
    runner.Step();
    orbit.SetXAngle(90.0f);
    runner.Step();
    const glm::vec3 at = orbit.transform().position();
    EXPECT_NEAR(glm::length(at), 5.0f, 1e-4f);
    EXPECT_NEAR(at.y, 0.0f, 1e-4f);
    EXPECT_NEAR(std::abs(at.x), 5.0f, 1e-4f);
}

TEST(JoystickTest, CircleKnobStopsAtItsZoneAndReturnsOnRelease) {
    HeadlessRunner runner;
    GameObject& knob = GameObject::Create("Knob");
    Joystick& stick = GameObject::Create("Stick").AddComponent<Joystick>();
    stick.m_JoystickButton = &knob.transform();
    stick.joystickZone = 50;
    stick.JoystickZoneType = Joystick::JoystickType::circle;
    runner.RunFrames(10);
    PointerEventData drag;
    drag.pressPosition = {400, 300};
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
