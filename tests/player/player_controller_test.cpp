/*
 * Runs the player controller in a headless scene and measures where it ends up after walking,
 * jumping, flying, swimming, climbing, sitting, teleporting and loading. Frames advances by
 * kFrame, a sixtieth of a second, so an expected distance is a speed times frames / 60. Ordinary
 * movement tests finish loading first, because collision is off during it and fly mode waits for
 * its end, and then run frames until the player rests on the floor. Tests read and set the
 * controller's fields directly, or send keys, stick and touches through the scene's input.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "PlayerTestScene.h"
#include "blocks/Ladder.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Screen.h"
#include "platform/time/Time.h"
#include "state/KeyBindings.h"

namespace Cubrix::Testing {
namespace {

struct PlayerControllerTest : ::testing::Test {
    PlayerTestScene scene;
    // Bound to the scene's player, so it must be declared after the scene.
    PlayerController& player = *scene.player;

    void Frames(int count) { scene.runner.RunFrames(count, kFrame); }
    glm::vec3 Position() const { return player.transform().position(); }
};

// One combination of arrow flags and the speed it must give.
struct ArrowCase {
    const char* name;
    bool up, down, left, right;
    glm::vec3 expectedVelocity;  // units per second, the player facing +z
};

class WalkTest : public PlayerControllerTest, public ::testing::WithParamInterface<ArrowCase> {};

TEST_P(WalkTest, StaysGroundedAndMovesAtTheSetSpeed) {
    const ArrowCase& c = GetParam();
    ASSERT_TRUE(scene.FinishLoading());
    Frames(30);  // settle onto the floor
    ASSERT_TRUE(scene.capsule->isGrounded());
    player.bMoveArrowUp = c.up;
    player.bMoveArrowDown = c.down;
    player.bMoveArrowLeft = c.left;
    player.bMoveArrowRight = c.right;
    const glm::vec3 start = Position();
    // Checked in each frame, so a short hop or a brief loss of ground is caught even if the final
    // position is right. The velocity must stay zero, so walking on the floor builds up no fall.
    for (int frame = 0; frame < 120; ++frame) {
        Frames(1);
        ASSERT_TRUE(scene.capsule->isGrounded()) << "frame " << frame;
        ASSERT_EQ(player.velocity, glm::vec3(0.0f)) << "frame " << frame;
    }
    // The 120 frames last two seconds, so half the distance is the speed per second.
    const glm::vec3 moved = (Position() - start) / 2.0f;
    EXPECT_NEAR(moved.x, c.expectedVelocity.x, 0.05f);
    EXPECT_NEAR(moved.z, c.expectedVelocity.z, 0.05f);
    EXPECT_NEAR(Position().y, start.y, 0.03f);
}

// A diagonal walks at 0.7 units per second in total, about 0.495 along each axis, and not at the
// forward speed of 4.
const float kDiagonal = 0.7f / std::sqrt(2.0f);
// Forward beats back and right beats left when both are held. The case name becomes part of the
// test name, so it may hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(Arrows, WalkTest,
                         ::testing::Values(ArrowCase{"Forward", true, false, false, false, {0, 0, 4}},
                                           ArrowCase{"Back", false, true, false, false, {0, 0, -1}},
                                           ArrowCase{"Left", false, false, true, false, {-1, 0, 0}},
                                           ArrowCase{"Right", false, false, false, true, {1, 0, 0}},
                                           ArrowCase{"ForwardBeatsBack", true, true, false, false, {0, 0, 4}},
                                           ArrowCase{"RightBeatsLeft", false, false, true, true, {1, 0, 0}},
                                           ArrowCase{"DiagonalUsesSidestep", true, false, false, true,
                                                     {kDiagonal, 0, kDiagonal}},
                                           ArrowCase{"StandStill", false, false, false, false, {0, 0, 0}}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(PlayerControllerTest, KeysDriveTheSameMovementAsArrows) {
    ASSERT_TRUE(scene.FinishLoading());
    Frames(30);
    const glm::vec3 start = Position();
    scene.runner.input().KeyDown(KeyCode::W);
    // Sixty frames of walking at 4 units per second give the 4 units expected below.
    Frames(61);  // the key arrives with the first frame
    scene.runner.input().KeyUp(KeyCode::W);
    Frames(1);
    EXPECT_NEAR(Position().z - start.z, 4.0f, 0.1f);
}

// The left stick walks as far as it is pushed; the south button jumps as Space does.
TEST_F(PlayerControllerTest, AGamepadWalksByItsStickAndJumps) {
    // The jump has to beat gravity to leave the ground, so a high speed is set. With a gravity of
    // 9.81 the apex would be about 1.37 above the ground.
    player.jumpSpeed = 15.0f;
    ASSERT_TRUE(scene.FinishLoading());
    Frames(30);
    scene.runner.input().PadConnect();
    const float ground = Position().y;
    scene.runner.input().KeyPress(KeyCode::PadSouth);
    float apex = ground;
    // A second and a half covers the rise and the landing, so the stick part starts from the
    // floor.
    for (int frame = 0; frame < 90; ++frame) {
        Frames(1);
        apex = std::max(apex, Position().y);
    }
    EXPECT_GT(apex, ground + 1.0f);
    for (const float push : {1.0f, 0.59f}) {
        const glm::vec3 start = Position();
        scene.runner.input().PadAxisTo(PadAxis::LeftY, push);
        Frames(61);
        scene.runner.input().PadAxisTo(PadAxis::LeftY, 0.0f);
        Frames(1);
        // The first 0.18 of the stick is dead and the rest is stretched to the full range. A push
        // of 0.59 gives 0.41 / 0.82 = 0.5, so 2 units in the second; a full push gives 4.
        EXPECT_NEAR(Position().z - start.z, 4.0f * (push - 0.18f) / 0.82f, 0.15f) << push;
    }
}

// A key chosen in the Keys panel walks; the key it replaced does not, and the arrows still do.
TEST_F(PlayerControllerTest, ARebindingMovesWalkingToTheChosenKey) {
    KeyBindings::Bind(GameAction::Forward, KeyCode::Z);
    ASSERT_TRUE(scene.FinishLoading());
    Frames(30);
    // About 30 frames at 4 units per second cover 2 units, so a limit of 1 separates walking from
    // standing still.
    for (const auto& [key, moves] : {std::pair{KeyCode::W, false}, std::pair{KeyCode::Z, true}, std::pair{KeyCode::UpArrow, true}}) {
        const glm::vec3 start = Position();
        scene.runner.input().KeyDown(key);
        Frames(31);
        scene.runner.input().KeyUp(key);
        Frames(1);
        EXPECT_EQ(Position().z - start.z > 1.0f, moves) << KeyName(key);
    }
    // Bindings are shared between tests; left in place, W would no longer walk in later ones.
    KeyBindings::RestoreDefaults();
}

// Looking down to the pitch limit and pushing on must leave walking along the heading the player had,
// whether the view is turned with the captured mouse or with a finger.
TEST_F(PlayerControllerTest, WalksAlongItsHeadingAfterLookingPastStraightDown) {
    ASSERT_TRUE(scene.FinishLoading());
    Frames(30);
    // Turns the view by a number of mouse counts, either as mouse motion or as a finger drag of
    // equal angle, so both paths can be held to the same result.
    auto turn = [&](bool mouse, glm::vec2 counts) {
        if (mouse) {
            scene.runner.input().MouseMotion(counts);
            Frames(1);
            return;
        }
        // The same turn as a finger drag over free screen space.
        const SimpleMouseRotator& rotator = *player.simpleRotator;
        // Counts times degrees per count is the wanted angle. A drag turns by pixels times
        // sensitivity over screen size, so dividing by that factor gives the pixels needed.
        const glm::vec2 pixels = counts * rotator.mouseDegreesPerCount /
                                 glm::vec2(rotator.sensitivityX / static_cast<float>(Screen::width()),
                                           rotator.sensitivityY / static_cast<float>(Screen::height()));
        // Down, move and up each get their own frame, so the drag has a starting point to be
        // measured from.
        scene.runner.input().TouchDown(0, {10.0f, 10.0f});
        Frames(1);
        scene.runner.input().TouchMove(0, glm::vec2(10.0f) + pixels);
        Frames(1);
        scene.runner.input().TouchUp(0, glm::vec2(10.0f) + pixels);
        Frames(1);
    };
    for (const bool mouse : {true, false}) {
        // The mouse turns the view while captured; for the finger pass it is set free.
        Input::SetMouseCaptured(mouse);
        // Clears heading and pitch on body and camera, so the second pass does not start from the
        // first one's view.
        player.transform().SetLocalEulerAngles({});
        scene.camera->transform().SetLocalEulerAngles({});
        turn(mouse, {300.0f, 0.0f});  // 45 degrees to the right
        // At 0.15 degrees a count, the first two pushes ask for 60 and then 135 degrees more, far
        // beyond straight down. The small ones then nudge the view back and forth at the limit.
        for (const float down : {-400.0f, -900.0f, -5.0f, 2.0f, -3.0f}) turn(mouse, {0.0f, down});
        turn(mouse, {0.0f, 300.0f});  // and back up to look ahead
        const glm::vec3 view = scene.camera->transform().forward();
        const glm::vec3 start = Position();
        scene.runner.input().KeyDown(KeyCode::W);
        Frames(30);
        scene.runner.input().KeyUp(KeyCode::W);
        Frames(1);
        const glm::vec3 moved = Position() - start;
        // Measured from +z towards +x, so equal steps in x and z give 45 degrees.
        const float heading = glm::degrees(std::atan2(moved.x, moved.z));
        EXPECT_NEAR(heading, 45.0f, 1.0f) << (mouse ? "mouse" : "finger");
        // Compares the view and the walk on the ground plane. A view tipped over backwards would
        // give a value near -1; 0.99 allows about 8 degrees.
        EXPECT_GT(glm::dot(glm::normalize(glm::vec3(view.x, 0.0f, view.z)), glm::normalize(moved)), 0.99f)
            << "the view looks where the player walks";
    }
    Input::SetMouseCaptured(false);
}

// Left Shift or C is the way down while flying or swimming, at the speed Space goes up.
TEST_F(PlayerControllerTest, ShiftOrCDescendsWhileFlyingAndSwimming) {
    Frames(1);  // the HUD applies the stored fly setting on its first frame
    player.bCanFly = true;
    ASSERT_TRUE(scene.FinishLoading());
    // High enough that two descents do not reach the floor.
    player.transform().SetPosition({0.5f, 20.0f, 0.5f});
    for (const KeyCode key : {KeyCode::LeftShift, KeyCode::C}) {
        const float start = Position().y;
        scene.runner.input().KeyDown(key);
        Frames(60);
        scene.runner.input().KeyUp(key);
        Frames(1);
        // Sixty frames are one second, so the drop equals the downward speed, a third of the jump
        // speed.
        EXPECT_NEAR(Position().y - start, -player.jumpSpeed / 3.0f, 0.1f) << static_cast<int>(key);
    }

    player.bCanFly = false;
    // Swim has to be repeated in each frame, because swimming ends shortly after the last call.
    auto inWater = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            player.Swim(true);
            Frames(1);
        }
    };
    inWater(30);  // past the 0.38 s start phase
    float before = Position().y;
    inWater(60);
    // The sinking without a key is measured first, since the key's speed is added to it and does
    // not replace it.
    const float sinking = Position().y - before;
    scene.runner.input().KeyDown(KeyCode::LeftShift);
    before = Position().y;
    inWater(60);
    scene.runner.input().KeyUp(KeyCode::LeftShift);
    EXPECT_NEAR(Position().y - before, sinking - player.jumpSpeed / 3.0f, 0.05f);
}

// Gravity is added whole to the move while the jump speed is given once, so the rise per second
// starts at jumpSpeed - |g| and the apex is (jumpSpeed - |g|)^2 / 2|g| above the ground.
TEST_F(PlayerControllerTest, JumpReachesItsHeightAndLands) {
    player.jumpSpeed = 15.0f;
    ASSERT_TRUE(scene.FinishLoading());
    Frames(30);
    const float ground = Position().y;
    scene.runner.input().KeyPress(KeyCode::Space);
    float apex = ground;
    // Two seconds are enough to rise and land, which the ground checks after the loop depend on.
    for (int frame = 0; frame < 120; ++frame) {
        Frames(1);
        apex = std::max(apex, Position().y);
    }
    const float g = -Physics::gravity.y;
    // As an example, a gravity of 9.81 gives 5.19 squared over 19.62, about 1.37 units.
    const float expected = (15.0f - g) * (15.0f - g) / (2.0f * g);
    EXPECT_NEAR(apex - ground, expected, 0.1f);
    EXPECT_TRUE(scene.capsule->isGrounded());
    EXPECT_NEAR(Position().y, ground, 0.03f);
    // One press gives one jump; a flag left set would jump again on landing.
    EXPECT_FALSE(player.canJump);
}

TEST_F(PlayerControllerTest, FlyingRisesWithJumpHangsStillAndFollowsTheCameraDown) {
    Frames(1);  // the HUD applies the stored fly setting on its first frame
    player.bCanFly = true;
    ASSERT_TRUE(scene.FinishLoading());
    const float start = Position().y;
    // Sets the flag directly in place of a held jump key; while flying it means a steady rise and
    // not a single push.
    player.canJump = true;
    Frames(60);
    EXPECT_NEAR(Position().y - start, player.jumpSpeed / 3.0f, 0.05f);

    player.canJump = false;
    const float hover = Position().y;
    Frames(60);
    // The tolerance is tight on purpose: even a little gravity would show within a second.
    EXPECT_NEAR(Position().y, hover, 1e-4f);

    scene.camera->transform().SetLocalEulerAngles({45.0f, 0.0f, 0.0f});
    const glm::vec3 look = scene.camera->transform().forward();
    // Confirms that a positive pitch looks down, at about -0.707. An upward or level view would
    // make the descent check meaningless.
    ASSERT_LT(look.y, -0.5f);
    player.bMoveArrowUp = true;
    Frames(30);
    // Flying forward follows the camera, height included. Half a second at speed 4 comes to about
    // -0.707 * 4 * 0.5 = -1.41.
    EXPECT_NEAR(Position().y - hover, look.y * player.forwardSpeed * 0.5f, 0.05f);
}

TEST_F(PlayerControllerTest, TheWorldBorderStopsWalkingAndFlyingButNotTurningBack) {
    // The world size is global, so it is remembered here and put back at the end.
    const int32_t size = Engine::m_currentWorldSize;
    Engine::m_currentWorldSize = 4 * 6;  // the world square ends 6 units from the centre
    Frames(1);
    ASSERT_TRUE(scene.FinishLoading());
    Frames(30);
    player.bMoveArrowUp = true;
    for (bool flying : {false, true}) {
        player.bCanFly = flying;
        for (float facing : {0.0f, 180.0f}) {
            player.transform().SetLocalEulerAngles({0.0f, facing, 0.0f});
            // Four seconds at 4 units per second are 16 units, more than the 11 between the two
            // stopping points.
            Frames(240);  // long enough to cross the world
            // The player is stopped half a unit inside the edge, at 5.5 on either side.
            const float limit = 6.0f - 0.5f;
            EXPECT_NEAR(Position().z, facing == 0.0f ? limit : -limit, 0.05f) << flying << " " << facing;
        }
    }
    // The last pass ended at -5.5 facing outwards. Turned round, five frames at 4 units per second
    // bring it to about -5.17, between the two bounds below.
    player.transform().SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    Frames(5);
    EXPECT_LT(Position().z, -5.0f) << "walking back into the world is free";
    EXPECT_GT(Position().z, -5.5f + 0.1f);
    Engine::m_currentWorldSize = size;
}

TEST_F(PlayerControllerTest, FlyModeWaitsForTheLoadingToEnd) {
    Frames(1);  // the HUD applies the stored fly setting on its first frame
    player.bCanFly = true;
    // Collision comes on before loading is reported as done. The test needs that gap, so the next
    // line asserts that it is still open.
    scene.runner.RunUntil([&] { return scene.capsule->enabled(); }, 600, kFrame);
    ASSERT_FALSE(player.bLoaded);
    Frames(30);
    EXPECT_TRUE(scene.capsule->isGrounded());  // walks and falls like anyone until then
}

TEST_F(PlayerControllerTest, SwimmingSinksSlowlyRisesWithJumpAndEndsAfterTheWater) {
    ASSERT_TRUE(scene.FinishLoading());
    // Lifted well off the floor, so sinking is not stopped by the ground.
    player.transform().SetPosition({0.5f, 10.0f, 0.5f});
    // Renews both the swimming and the water effect in each frame, as neither outlasts the water
    // for long.
    auto inWater = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            player.Swim(true);
            player.ShowCameraEffect(true);
            Frames(1);
        }
    };
    inWater(30);  // past the 0.38 s start phase
    ASSERT_TRUE(player.bSwim);
    EXPECT_TRUE(scene.waterEffect->activeSelf());
    float before = Position().y;
    inWater(60);
    // Over one second the sinking is a tenth of gravity, not a growing fall.
    EXPECT_NEAR(Position().y - before, Physics::gravity.y / 10.0f, 0.03f);

    player.canJump = true;
    before = Position().y;
    inWater(60);
    EXPECT_NEAR(Position().y - before, player.jumpSpeed / 3.0f, 0.03f);

    Frames(17);  // 0.28 s without water: still swimming
    EXPECT_TRUE(player.bSwim);
    // Nineteen frames in total are about 0.32 s, so the time allowed without water lies between
    // 0.28 and 0.32 s. The screen effect ends with it.
    Frames(2);
    EXPECT_FALSE(player.bSwim);
    EXPECT_FALSE(scene.waterEffect->activeSelf());
}

TEST_F(PlayerControllerTest, LeavingWaterWithJumpHeldPushesUpOnce) {
    ASSERT_TRUE(scene.FinishLoading());
    player.transform().SetPosition({0.5f, 10.0f, 0.5f});
    player.canJump = true;
    for (int i = 0; i < 40; ++i) {
        player.Swim(true);
        Frames(1);
    }
    ASSERT_NEAR(player.velocity.y, player.jumpSpeed / 3.0f, 1e-4f);  // rising while jump is held
    // Stops in the frame where swimming ends, before gravity has changed the velocity further.
    scene.runner.RunUntil([&] { return !player.bSwim; }, 60, kFrame);
    // The exit adds 0.7 of gravity, upwards, to the rise the player already had. A push given in
    // more than one frame would exceed this.
    EXPECT_NEAR(player.velocity.y, player.jumpSpeed / 3.0f - 0.7f * Physics::gravity.y, 1e-3f);
}

// Makes a box the player can pass into, 2 wide, 4 high and 2 deep around the centre. The box must
// be a trigger, since the ladder learns of the player through trigger events.
Ladder& AddLadder(const char* name, glm::vec3 centre) {
    BoxCollider& volume = test::AddBox(name, centre, {2.0f, 4.0f, 2.0f});
    volume.isTrigger = true;
    return volume.gameObject().AddComponent<Ladder>();
}

TEST_F(PlayerControllerTest, ClimbsALadderThroughItsTrigger) {
    ASSERT_TRUE(scene.FinishLoading());
    Frames(10);
    // The volume spans x from -0.5 to 1.5, y from 0 to 4 and z from 0 to 2.
    Ladder& ladder = AddLadder("Ladder", {0.5f, 2.0f, 1.0f});
    // Trigger contacts are reported as frames run, so the count is read a few frames later.
    Frames(3);
    ASSERT_EQ(player.ladderCount, 1);

    player.bMoveArrowUp = true;
    const glm::vec3 start = Position();
    Frames(30);
    // On a ladder the forward direction becomes half a unit up for each unit ahead, normalised by
    // the square root of 1.25. At speed 4 for half a second that is about 0.89 up and twice as
    // much forward.
    const float climb = player.forwardSpeed * 0.5f / std::sqrt(1.25f) * 0.5f;
    EXPECT_NEAR(Position().y - start.y, climb, 0.05f);
    EXPECT_NEAR(Position().z - start.z, 2.0f * climb, 0.05f);

    player.bMoveArrowUp = false;
    const float hanging = Position().y;
    Frames(30);
    EXPECT_NEAR(Position().y, hanging, 1e-4f);  // no gravity on a ladder

    // Destroying a ladder the player is inside must count as leaving it, or the player would hang
    // in the air for good.
    Destroy(&ladder.gameObject());
    Frames(3);
    EXPECT_EQ(player.ladderCount, 0);
    scene.runner.RunUntil([&] { return scene.capsule->isGrounded(); }, 120, kFrame);
    EXPECT_NEAR(Position().y, start.y, 0.03f);
}

TEST_F(PlayerControllerTest, LadderCountNeverGoesBelowZero) {
    // A leave without an enter stays at 0. A negative count would swallow the next real enter.
    player.MoveToLadder(false);
    EXPECT_EQ(player.ladderCount, 0);
    player.MoveToLadder(true);
    player.MoveToLadder(true);
    player.MoveToLadder(false);
    EXPECT_EQ(player.ladderCount, 1);
}

// Two overlapping ladders around the player, gone in either order, and an exit with no entry.
TEST_F(PlayerControllerTest, LadderTriggersCountEachLadderTouched) {
    ASSERT_TRUE(scene.FinishLoading());
    for (bool firstGoesFirst : {true, false}) {
        SCOPED_TRACE(firstGoesFirst ? "first ladder removed first" : "second ladder removed first");
        // Both volumes surround the player and overlap, so each adds one to the count.
        Ladder& first = AddLadder("LadderA", Position() + glm::vec3(0.0f, 1.0f, 0.0f));
        Ladder& second = AddLadder("LadderB", Position() + glm::vec3(0.3f, 1.0f, 0.0f));
        Frames(3);
        EXPECT_EQ(player.ladderCount, 2);
        Destroy(&(firstGoesFirst ? first : second).gameObject());
        Frames(3);
        // Losing one ladder must leave the other in force, whichever goes first.
        EXPECT_EQ(player.ladderCount, 1);
        Destroy(&(firstGoesFirst ? second : first).gameObject());
        Frames(3);
        EXPECT_EQ(player.ladderCount, 0);
    }
    // Far from the player, so it never reported an enter; its exit is called by hand and must not
    // lower the count.
    Ladder& stray = AddLadder("Stray", {30.0f, 2.0f, 30.0f});
    stray.OnTriggerExit(*scene.capsule);
    EXPECT_EQ(player.ladderCount, 0);
}

TEST_F(PlayerControllerTest, LeavingTheHeightBandPutsThePlayerBackAboveTheTop) {
    const float top = static_cast<float>(Engine::highLimit) + 5.0f;
    const float bottom = static_cast<float>(Engine::lowLimit) - 5.0f;
    struct Case {
        float y;
        float expected;
    };
    // One case just below the band, one just above it and one just inside. Both outer cases land
    // at the top, and the inner one stays put.
    for (const Case c : {Case{bottom - 0.1f, top}, Case{top + 0.1f, top}, Case{bottom + 0.1f, bottom + 0.1f}}) {
        player.transform().SetPosition({3.0f, c.y, -2.0f});
        // A sideways and downward velocity, so it shows whether the reset clears it.
        player.velocity = {1.0f, -5.0f, 0.0f};
        Frames(1);  // collision is still off while loading: nothing else moves the player
        EXPECT_EQ(Position(), glm::vec3(3.0f, c.expected, -2.0f)) << c.y;
        if (c.expected != c.y) {
            // The momentum was dropped; only this frame's fall has begun.
            EXPECT_EQ(player.velocity, glm::vec3(0.0f, Physics::gravity.y * kFrame, 0.0f)) << c.y;
        }
    }
}

TEST_F(PlayerControllerTest, SeatedPlayerIgnoresArrowsAndStandsUpWhereItSat) {
    ASSERT_TRUE(scene.FinishLoading());
    Frames(30);
    const glm::vec3 standing = Position();
    player.ChangeCondition(PlayerController::Condition::Sit, {4.0f, 1.0f, 4.0f}, {0.0f, 90.0f, 0.0f});
    EXPECT_FALSE(scene.capsule->enabled());
    // The seat is given at height 1 and the player is held 0.2 above it. With collision off, this
    // position is exact.
    EXPECT_EQ(Position(), glm::vec3(4.0f, 1.2f, 4.0f));
    player.bMoveArrowUp = true;
    Frames(30);
    EXPECT_EQ(Position(), glm::vec3(4.0f, 1.2f, 4.0f));
    player.bMoveArrowUp = false;
    // The zero position and angles passed here are not used: the player returns to where it stood
    // before sitting down.
    player.ChangeCondition(PlayerController::Condition::Stand, {}, {});
    EXPECT_TRUE(scene.capsule->enabled());
    EXPECT_EQ(Position(), standing);
}

TEST_F(PlayerControllerTest, LoadingShowsTheScreenAndKeepsCollisionOffUntilPlaced) {
    Frames(2);
    EXPECT_TRUE(scene.loadingScreen->activeSelf());
    EXPECT_FALSE(scene.capsule->enabled());
    ASSERT_TRUE(scene.FinishLoading());
    EXPECT_FALSE(scene.loadingScreen->activeSelf());
    EXPECT_TRUE(scene.capsule->enabled());
}

// The loading screen's bar follows the routine's waits: rising, never back, full when loaded.
TEST_F(PlayerControllerTest, LoadingProgressRisesThroughTheWaitsToFull) {
    Frames(2);
    float last = player.LoadingProgress();
    EXPECT_LT(last, 0.05f);
    // Bounded by ten seconds of game time, so a loading that gets stuck fails below instead of
    // looping for ever.
    while (!player.bLoaded && Time::time() < 10.0) {
        Frames(1);
        const float progress = player.LoadingProgress();
        ASSERT_GE(progress, last);
        // A sample in the middle of loading: a bar that stays near zero and jumps to full at the
        // end would pass the other checks but not this one.
        if (Time::time() > 2.6 && Time::time() < 2.7) {
            EXPECT_GT(progress, 0.35f);
        }
        last = progress;
    }
    ASSERT_TRUE(player.bLoaded);
    EXPECT_FLOAT_EQ(player.LoadingProgress(), 1.0f);
}

TEST(PlayerLoadingTest, WaitsForTheHudWithCollisionOff) {
    // The second argument leaves out the HUD, which the next line confirms.
    PlayerTestScene scene({0.5f, 0.05f, 0.5f}, false);
    ASSERT_FALSE(Global::uiController);
    // Ten seconds without a HUD must not end the loading or switch collision on.
    scene.runner.RunFrames(600, kFrame);
    EXPECT_FALSE(scene.player->bLoaded);
    EXPECT_FALSE(scene.capsule->enabled());
}

TEST_F(PlayerControllerTest, CheckpointTeleportPlacesThePlayer) {
    ASSERT_TRUE(scene.FinishLoading());
    // Cleared so that the wait below ends with the teleport and not at once on the old value.
    player.bLoaded = false;
    player.LoadCheckPoint({7.5f, 3.0f, -6.5f});
    Frames(40);
    EXPECT_TRUE(scene.loadingScreen->activeSelf());
    // Exact after 40 frames, so the player neither falls nor is pushed while the screen is up.
    EXPECT_EQ(Position(), glm::vec3(7.5f, 3.0f, -6.5f));
    ASSERT_TRUE(scene.runner.RunUntil([&] { return player.bLoaded; }, 400, kFrame));
    EXPECT_FALSE(scene.loadingScreen->activeSelf());
}

TEST_F(PlayerControllerTest, JumpOverPushesUpFifteenStepsWithCollisionOff) {
    Frames(1);  // the HUD applies the stored fly setting on its first frame
    player.bCanFly = true;  // no gravity: only the push moves the player
    ASSERT_TRUE(scene.FinishLoading());
    const float start = Position().y;
    // The routine runs to its first wait at once, so collision is already off before another
    // frame.
    player.StartCoroutine(player.JumpOver(10.0f));
    EXPECT_FALSE(scene.capsule->enabled());
    // Collision coming back marks the end of the push, so the height is read then.
    scene.runner.RunUntil([&] { return scene.capsule->enabled(); }, 120, kFrame);
    // The first raise uses the frame's step, the other 14 the fixed step.
    const float raised = 10.0f * (kFrame + 14.0f * Time::fixedDeltaTime());
    EXPECT_NEAR(Position().y - start, raised, 0.05f);
}

}  // namespace
}  // namespace Cubrix::Testing
