// The sky around the day and night cycle: the cloud ring that wraps around the player, the clouds'
// drift, the sky colours of the day, and the self-contained rotating sun.
#include <gtest/gtest.h>

#include "environment/CloudController.h"
#include "environment/CloudDrift.h"
#include "environment/DayNightCycle.h"
#include "environment/SkyController.h"
#include "environment/Sun.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "player/PlayerController.h"
#include "state/Global.h"

namespace Cubrix {
namespace {

class CloudRingTest : public ::testing::Test {
protected:
    CloudRingTest() {
        // Only its position is read: the player stays asleep, without its loading routine.
        GameObject& player = GameObject::Create("Player");
        player.SetActive(false);
        Global::playerController = &player.AddComponent<PlayerController>();
        player.transform().SetPosition(playerAt);
    }
    // The handle is global, so it is cleared for the tests that follow.
    ~CloudRingTest() override { Global::playerController.reset(); }

    CloudController& Ring(const std::vector<glm::vec3>& groups) {
        GameObject& clouds = GameObject::Create("Clouds");
        // Away from the player on purpose, so that Initialize has to bring the ring to it.
        clouds.transform().SetPosition({-50.0f, 0.0f, 30.0f});
        for (glm::vec3 local : groups) {
            GameObject& group = GameObject::Create("CloudGroup");
            group.transform().SetParent(&clouds.transform(), false);
            group.transform().SetLocalPosition(local);
        }
        CloudController& ring = clouds.AddComponent<CloudController>();
        // The groups have to be children by now, since this is where the ring collects them.
        // Calling it directly lets a test check the start without running a frame.
        ring.Initialize();
        return ring;
    }

    // Set before the constructor body runs, which already places the player with it. The height of
    // 40 would show if the ring followed the player upwards too.
    const glm::vec3 playerAt{1000.0f, 40.0f, -500.0f};
    HeadlessRunner runner;
};

TEST_F(CloudRingTest, StartsAroundThePlayerAtItsOwnHeight) {
    CloudController& ring = Ring({{10, 100, 0}, {-20, 110, 5}});
    // Only x and z follow the player. The ring keeps its own height of 0.
    EXPECT_EQ(ring.transform().position(), glm::vec3(1000.0f, 0.0f, -500.0f));
    ASSERT_EQ(ring.cloudGroups.size(), 2u);
    // The group keeps its place within the ring: 1000 - 20 = 980 and -500 + 5 = -495.
    EXPECT_EQ(ring.cloudGroups[1]->position(), glm::vec3(980.0f, 110.0f, -495.0f));
}

TEST_F(CloudRingTest, AGroupTooFarFromThePlayerJumpsAcrossTheRingOnTheNextCheck) {
    struct Case {
        glm::vec3 offset, after;
    };
    // Offsets are measured from the player, each axis on its own. More than 205 away, a group
    // moves by 400 towards the other side: 210 becomes -190 and -250 becomes 150. Exactly 205 is
    // not yet too far, and the height never changes.
    const Case cases[] = {
        {{210, 100, 0}, {-190, 100, 0}},      // east: 400 west
        {{204, 100, 0}, {204, 100, 0}},       // within the ring: stays
        {{-206, 105, 0}, {194, 105, 0}},      // west: 400 east
        {{0, 100, 300}, {0, 100, -100}},      // north
        {{-250, 100, -250}, {150, 100, 150}}, // both axes, one step each
        {{205, 100, -205}, {205, 100, -205}}, // on the edge: stays
    };
    std::vector<glm::vec3> offsets;
    for (const Case& c : cases) offsets.push_back(c.offset);
    CloudController& ring = Ring(offsets);
    // After 0.75 s nothing may have moved, because the ring checks its groups only from time to
    // time.
    runner.RunFrames(3, 0.25f);
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(ring.cloudGroups[i]->position(), glm::vec3(playerAt.x, 0, playerAt.z) + cases[i].offset) << "before the check " << i;
    // 1.25 s in all, by which time the first check has been made.
    runner.RunFrames(2, 0.25f);
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(ring.cloudGroups[i]->position(), glm::vec3(playerAt.x, 0, playerAt.z) + cases[i].after) << i;
}

TEST_F(CloudRingTest, HiddenCloudsStayHiddenAndDriftingCloudsWrapBack) {
    CloudController& ring = Ring({{200, 100, 0}});
    ring.gameObject().AddComponent<CloudDrift>().windVelocity = {10.0f, 0.0f, 0.0f};
    // Hiding works on the groups' own objects, which is why the activity is read from the group
    // and not from the ring.
    ring.ShowCloud(false);
    EXPECT_FALSE(ring.cloudGroups[0]->gameObject().activeSelf());
    ring.ShowCloud(true);
    runner.RunFrames(4, 0.25f);  // 10 units further east by the first check
    // 200 + 10 - 400 = -190. A frame of wind is worth 2.5 units, so the tolerance of 0.5 would
    // notice a single frame too many or too few.
    EXPECT_NEAR(ring.cloudGroups[0]->position().x - playerAt.x, -190.0f, 0.5f);
}

TEST(SkyController, ColoursFollowTheTimeOfDay) {
    HeadlessRunner runner;
    GameObject& eye = GameObject::Create("Camera");
    // The sky is handed no camera here, so the tag is what marks this one as the main camera.
    eye.SetTag("MainCamera");
    eye.transform().SetPosition({3, 40, 7});
    Camera& camera = eye.AddComponent<Camera>();
    SkyController& sky = GameObject::Create("Sky").AddComponent<SkyController>();
    DayNightCycle& cycle = GameObject::Create("Cycle").AddComponent<DayNightCycle>();
    runner.Step();

    struct Case {
        float time;
        const char* name;
        // A rough test of the look, so that the colours can be tuned without changing the cases.
        // The exact values are compared against ColorsAt below.
        std::function<bool(const SkyColors&)> looks;
    };
    // Dusk and dawn lie 0.245 of a day on either side of noon and are held to the same condition.
    const Case cases[] = {
        {0.5f, "noon: a bright blue sky", [](const SkyColors& c) { return c.zenith.b > 0.9f && c.zenith.b > c.zenith.r + 0.3f; }},
        {0.745f, "dusk: an orange horizon", [](const SkyColors& c) { return c.horizon.r > 0.9f && c.horizon.r > c.horizon.b + 0.6f; }},
        {0.255f, "dawn: an orange horizon", [](const SkyColors& c) { return c.horizon.r > 0.9f && c.horizon.r > c.horizon.b + 0.6f; }},
        {0.0f, "midnight: a dark sky", [](const SkyColors& c) { return c.zenith.r + c.zenith.g + c.zenith.b < 0.1f; }},
        {0.5f, "noon: white clouds", [](const SkyColors& c) { return c.clouds.r > 0.95f && c.clouds.b > 0.95f; }},
        {0.0f, "midnight: dark clouds", [](const SkyColors& c) { return c.clouds.r < 0.2f; }},
    };
    for (const Case& c : cases) {
        cycle.currentTimeOfDay = c.time;
        // The comparisons below have no tolerance, so this frame has to paint the sky for exactly
        // the time set above.
        runner.Step();
        const SkyColors expected = sky.ColorsAt(c.time);
        EXPECT_TRUE(c.looks(expected)) << c.name;
        EXPECT_EQ(glm::vec3(camera.backgroundColor), expected.zenith) << c.name;
        EXPECT_EQ(RenderSettings::fogColor, expected.horizon) << c.name << ": distant land fades into the horizon";
    }
    EXPECT_EQ(sky.transform().position(), eye.transform().position()) << "the band goes with the camera";
}

TEST(Sun, FadesOutWhilePointingUpAndBackInOverTheHorizon) {
    HeadlessRunner runner;
    GameObject& object = GameObject::Create("Sun");
    Light& light = object.AddComponent<Light>();
    light.intensity = 2.0f;
    Sun& sun = object.AddComponent<Sun>();
    // Degrees per second. From 170 the sun needs a few frames to pass 180, where it begins to
    // point up.
    sun.speed = 10.0f;
    sun.xRotation = 170.0f;
    constexpr float kFrame = 0.25f;  // 2.5 degrees a frame
    runner.Step(kFrame);
    EXPECT_FLOAT_EQ(sun.GetBrightness(), 1.0f) << "still pointing down";
    runner.RunFrames(4, kFrame);  // 182.5: pointing up, one frame of fading by 2 x 10 / 7 per second
    // The brightness is the share of the light's starting intensity: 0.25 x 10 / 7 is about 0.357,
    // which leaves 0.643. The frame that ends at exactly 180 does not fade yet.
    EXPECT_NEAR(sun.GetBrightness(), 1.0f - 0.25f * 10.0f / 7.0f, 1e-4f);
    runner.Step(kFrame);
    // A second frame of fading leaves about 0.286 of the brightness.
    EXPECT_GT(light.intensity, 0.0f);
    runner.Step(kFrame);
    // A third full step would lead to about -0.07, so this is the frame in which the limit
    // matters.
    EXPECT_EQ(light.intensity, 0.0f) << "held at 0, never below";
    runner.RunFrames(30, kFrame);
    EXPECT_FLOAT_EQ(sun.GetBrightness(), 0.0f) << "out while it points up";
    runner.RunFrames(60, kFrame);  // past 360, round again to about 47
    // Without the wrap the angle would be 170 + 97 x 2.5 = 412.5, so a value under 100 shows that
    // it went round.
    EXPECT_LT(sun.xRotation, 100.0f);
    EXPECT_FLOAT_EQ(sun.GetBrightness(), 1.0f);
}

}  // namespace
}  // namespace Cubrix
