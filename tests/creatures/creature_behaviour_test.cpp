// Land animals, birds and fish: sleeping and waking, swimming, the bird's climb and cruise, the
// fish's depth, and the start facing a spawn block gives.
#include <gtest/gtest.h>

#include "CreatureScene.h"
#include "creatures/AnimalAI.h"
#include "creatures/BirdAI.h"
#include "creatures/FishAI.h"
#include "creatures/VoxelCharacterEvents.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"

namespace Cubrix::CreatureTests {
namespace {

TEST(CreatureSpawnFacing, FacesThePlayersSideAlongTheViewsMainAxis) {
    // A direction from StartFacing is 0 for a view along -z, 1 for +z, 2 for +x, 3 for -x, and -1
    // for none.
    struct Case {
        glm::vec3 forward;
        int dir;
    };
    // The first four rows look straight along an axis. In the mixed ones the larger horizontal
    // part decides: {0.8, 0.1, 0.6} goes by x and gives 2, {0.6, 0, -0.8} goes by z and gives 0.
    // Steep views such as {0.2, 0.9, 0.3} give no facing.
    const Case cases[] = {
        {{0, 0, -1}, 0},       {{0, 0, 1}, 1},      {{1, 0, 0}, 2},       {{-1, 0, 0}, 3},
        {{0.6f, 0, -0.8f}, 0}, {{0.8f, 0.1f, 0.6f}, 2}, {{0, -1, 0}, -1}, {{0.2f, 0.9f, 0.3f}, -1},
        {{0.5f, 0, -0.5f}, -1},  // a tie goes to x, and 0.5 rounds to 0
    };
    for (const Case& c : cases)
        EXPECT_EQ(VoxelCharacterEvents::StartFacing({4, 5, 6}, c.forward), c.dir)
            << c.forward.x << "," << c.forward.y << "," << c.forward.z;
}

TEST(CreatureStartRotation, SpawnerFacingTurnsEachKindIntoItsSector) {
    CreatureScene scene;
    for (int dir = 0; dir < 4; ++dir) {
        SCOPED_TRACE(dir);
        AnimalAI& cow = scene.Spawn<AnimalAI>("Cow", {0, 0, 0});
        cow.InitStartRotation(dir);
        // Folds the yaw into -45 up to 315, so that the sector around 0 is one unbroken range: 350
        // becomes 755, then 35 after the modulo, then -10.
        const float cowYaw = std::fmod(cow.transform().localEulerAngles().y + 405.0f, 360.0f) - 45.0f;
        // Lower edge of the 90 degree sector for each dir, so the sectors are centred on 0, 180,
        // 270 and 90 degrees.
        const float lo[] = {-45, 135, 225, 45};
        EXPECT_GE(cowYaw + (cowYaw < lo[dir] ? 360.0f : 0.0f), lo[dir]);
        // A yaw under its lower edge was raised by a full turn, so this upper bound is what
        // catches a wrong sector: for dir 2 a yaw of 100 becomes 460, which is not below 315.
        EXPECT_LT(cowYaw + (cowYaw < lo[dir] ? 360.0f : 0.0f), lo[dir] + 90.0f);
        EXPECT_EQ(cow.currentDir, dir);
        cow.InitStartRotation((dir + 1) % 4);  // only the first facing counts
        EXPECT_EQ(cow.currentDir, dir);

        FishAI& fish = scene.Spawn<FishAI>("Clownfish", {0, 0, 0});
        fish.InitStartRotation(dir);
        // Unlike the cow, which may land anywhere in its sector, the fish takes the exact base
        // yaw, so equality can be tested.
        EXPECT_EQ(fish.currentRotY, FishAI::BaseYaw(dir));
    }
    AnimalAI& unturned = scene.Spawn<AnimalAI>("Pig", {0, 0, 0});
    // -1 means the spawner gives no facing, and the call must not use up the one facing that
    // counts.
    unturned.InitStartRotation(-1);
    EXPECT_FALSE(unturned.bStartRotationInitialized);
    EXPECT_EQ(FishAI::BaseYaw(1), 180.0f);
}

TEST(LandAnimal, SleepsBeyondTheStopDistanceAndWakesWithin) {
    CreatureScene scene;
    AnimalAI& cow = scene.Spawn<AnimalAI>("Cow", {0, 0, 0});
    // 30.5 here and 29.5 further down bracket the stop distance from both sides, so a change of
    // that distance by more than half a unit shows up.
    scene.player.transform().SetPosition({30.5f, 0, 0});
    scene.Run(0.1f);
    // Sleep is checked in two places: the mover on the animal and the activity of its first child,
    // the model.
    GameObject& model = cow.transform().GetChild(0)->gameObject();
    EXPECT_FALSE(cow.m_capsuleMover->enabled());
    EXPECT_FALSE(model.activeSelf());
    const glm::vec3 asleep = cow.transform().position();
    scene.Run(1.0f);
    EXPECT_EQ(cow.transform().position(), asleep);

    scene.player.transform().SetPosition({29.5f, 0, 0});
    scene.Run(0.1f);
    EXPECT_TRUE(cow.m_capsuleMover->enabled());
    EXPECT_TRUE(model.activeSelf());
}

TEST(LandAnimal, SwimsUpAtMostOnePointTwoAndKeepsWalking) {
    CreatureScene scene;
    AnimalAI& sheep = scene.Spawn<AnimalAI>("Sheep", {0, 0.5f, 0});
    scene.Run(0.2f);
    sheep.moveTime = 0.1f;  // would stop walking soon on land
    float fastestRise = 0.0f;
    for (int frame = 0; frame < 120; ++frame) {
        const float before = sheep.transform().position().y;
        // The water has to be reported again every frame, because the loop lasts 2 s and one
        // report keeps the swim going for only 0.15 s.
        sheep.EnterWater();
        scene.runner.Step(Frame);
        // The speed is taken from the position, so it covers what the mover really did. 1.2 units
        // per second are 0.02 per frame.
        fastestRise = std::max(fastestRise, (sheep.transform().position().y - before) / Frame);
    }
    // The 0.1 s of walking time ran out long before the 2 s were over, so it is the water that
    // keeps the sheep moving.
    EXPECT_TRUE(sheep.bMove);
    EXPECT_NEAR(fastestRise, 1.2f, 0.01f);
    scene.Run(0.2f);
    EXPECT_FALSE(sheep.bSwim);  // swimming ends 0.15 s after the last water frame
}

TEST(LandAnimal, FallingBelowTheWorldPutsItBackOnTop) {
    CreatureScene scene;
    // -50 lies under the scene's lowLimit of -40. The pig must come back at highLimit + 5 = 85.
    AnimalAI& pig = scene.Spawn<AnimalAI>("Pig", {80, -50, 0});
    // The player goes along, since 80 units away from it the pig would be beyond its stop
    // distance.
    scene.player.transform().SetPosition({80, -50, 0});
    scene.runner.Step(Frame);
    EXPECT_EQ(pig.transform().position().y, static_cast<float>(Engine::highLimit + 5));
    EXPECT_FALSE(pig.bMeshEnabled);
}

TEST(Bird, ClimbsIntoItsHeightBandAndCruisesThere) {
    CreatureScene scene;
    BirdAI& parrot = scene.Spawn<BirdAI>("Parrot", {0, 5, 0});
    // The band starts 7 units above the spawn height of 5, so the parrot has to climb before it
    // can cruise.
    parrot.heightRange = {12.0f, 14.0f};
    parrot.flyingSpeed = 3.0f;
    // 1200 frames give it 20 s. The assert ends the test here if it never gets there, since the
    // cruise checks below would mean nothing.
    ASSERT_TRUE(scene.runner.RunUntil([&] { return parrot.moveState == BirdAI::MoveState::FreeFly; }, 1200, Frame));
    const float cruise = parrot.currentHeight;
    EXPECT_GE(cruise, 12.0f);
    EXPECT_LE(cruise, 14.2f);
    float low = cruise, high = cruise;
    glm::vec3 start = parrot.transform().position();
    float travelled = 0.0f;
    for (int frame = 0; frame < 600; ++frame) {
        scene.runner.Step(Frame);
        const glm::vec3 at = parrot.transform().position();
        low = std::min(low, at.y);
        high = std::max(high, at.y);
        // Adds up the horizontal path frame by frame, so turns don't shorten it as they would a
        // distance from start to end. 600 frames at speed 3 make about 30 units.
        travelled += glm::distance(glm::vec2(at.x, at.z), glm::vec2(start.x, start.z));
        start = at;
    }
    // The cruise height may have been read at either end of the bob, so the whole swing of 2.5 is
    // allowed in both directions.
    EXPECT_GT(low, cruise - 2.6f);  // the bob of sin(0.8 t) stays within 1.25 either way of its middle
    EXPECT_LT(high, cruise + 2.6f);
    EXPECT_NEAR(travelled, 10.0f * parrot.flyingSpeed, 1.0f);
}

TEST(Bird, BlockedBirdTurnsAtOnce) {
    CreatureScene scene;
    BirdAI& gull = scene.Spawn<BirdAI>("Seagull", {0, 5, 0});
    scene.runner.Step(Frame);
    // Set by hand to skip the climb, so that the very next frames are free flight.
    gull.moveState = BirdAI::MoveState::FreeFly;
    gull.m_capsuleMover->SetEnabled(false);  // a mover that cannot move at all
    float yaw = gull.transform().eulerAngles().y;
    int turns = 0;
    for (int frame = 0; frame < 5; ++frame) {
        scene.runner.Step(Frame);
        // The comparison adds 1 for each frame in which the yaw changed. One of the five frames
        // may pass without a turn.
        turns += gull.transform().eulerAngles().y != yaw;
        yaw = gull.transform().eulerAngles().y;
    }
    EXPECT_GE(turns, 4);
}

TEST(Bird, PushOutLiftsItOverTenPhysicsStepsAndPausesItsFlight) {
    CreatureScene scene;
    BirdAI& parrot = scene.Spawn<BirdAI>("Parrot", {0, 5, 0});
    scene.runner.Step(Frame);
    const glm::vec3 before = parrot.transform().position();
    // No handler is linked in this scene, so the test starts the coroutine on the bird itself.
    ASSERT_TRUE(VoxelEventsLinks::birdJumpOver == nullptr);
    parrot.StartCoroutine(parrot.JumpOver(1.0f));
    // The flag is already set before the next frame, because the coroutine runs up to its first
    // wait when it is started.
    EXPECT_TRUE(parrot.bJumpOver);
    scene.runner.RunUntil([&] { return !parrot.bJumpOver; }, 60, Frame);
    EXPECT_NEAR(parrot.transform().position().y - before.y, 10 * 0.02f, 0.03f);
    // Only the frame after the push flies on.
    EXPECT_LT(glm::distance(glm::vec2(parrot.transform().position().x, parrot.transform().position().z),
                            glm::vec2(before.x, before.z)),
              parrot.flyingSpeed * 2 * Frame);
}

TEST(Fish, RisesOnlyUpToTheSeaLevelAndSinksSlowly) {
    CreatureScene scene;
    FishAI& fish = scene.Spawn<FishAI>("Clownfish", {0, 3, 0});
    // The player is kept on the fish here and in the loop, so that distance never puts it to
    // sleep.
    scene.player.transform().SetPosition({0, 3, 0});
    // Marks the first drop to the bottom as done, otherwise the fish would begin with that instead
    // of rising.
    fish.bFirstGround = true;
    fish.bMoveUp = true;
    float highest = 0.0f;
    for (int frame = 0; frame < 60 * 60; ++frame) {
        scene.player.transform().SetPosition(fish.transform().position());
        scene.runner.Step(Frame);
        highest = std::max(highest, fish.transform().position().y);
        if (!fish.bMoveUp) break;
    }
    EXPECT_FALSE(fish.bMoveUp);
    // The rise ends only once the fish is past the sea level, so it overshoots by a little, but by
    // less than 0.05.
    EXPECT_GT(highest, Engine::SeaLevel);
    EXPECT_LT(highest, Engine::SeaLevel + 0.05f);
    const float top = fish.transform().position().y;
    scene.Run(1.0f);
    // In one second it sinks by a fiftieth of gravity's size, which for a gravity of -9.81 is
    // about 0.2 units.
    EXPECT_NEAR(top - fish.transform().position().y, -Physics::gravity.y * 0.02f, 0.02f);
}

TEST(Fish, NewFishDropsToTheBottomAndSleepsWhenFar) {
    CreatureScene scene;
    FishAI& fish = scene.Spawn<FishAI>("BlueTang", {0, 6, 0});
    scene.player.transform().SetPosition({0, 6, 5});
    ASSERT_TRUE(scene.runner.RunUntil([&] { return fish.bFirstGround; }, 120, Frame));
    EXPECT_NEAR(fish.transform().position().y, 0.5f, 0.1f);  // its root is the middle of a voxel
    // About 25 units away, where a cow would still be awake: fish fall asleep at a shorter
    // distance than land animals.
    scene.player.transform().SetPosition({0, 6, 25});
    scene.runner.Step(Frame);
    EXPECT_FALSE(fish.m_capsuleMover->enabled());
}

TEST(Fish, BelowTheFloorItIsDestroyed) {
    CreatureScene scene;
    FishAI& fish = scene.Spawn<FishAI>("Clownfish", {200, -151, 0});
    // The Ref turns false once its object is destroyed, while the plain reference `fish` must not
    // be used after that.
    const Ref<GameObject> object(fish.gameObject());
    scene.runner.RunFrames(2, Frame);
    EXPECT_FALSE(object);
}

}  // namespace
}  // namespace Cubrix::CreatureTests
