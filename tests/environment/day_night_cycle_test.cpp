// The day and night cycle on a headless runtime: the sun and ambient light across the day, the
// day's length, the stored time of day and the settings switch.
#include "environment/DayNightCycle.h"

#include <limits>

#include <gtest/gtest.h>

#include "platform/TempFolder.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "state/Global.h"

namespace Cubrix {
namespace {

// The channels differ between night and day, so a wrong blend shows in each of them.
constexpr glm::vec4 kNight{0.1f, 0.1f, 0.2f, 0.2f};
constexpr glm::vec4 kDay{0.5f, 0.6f, 0.7f, 1.0f};
// Not 1, so that a sun set to the bare factor instead of factor times its own intensity is
// noticed.
constexpr float kSunIntensity = 0.8f;

class DayNightCycleTest : public ::testing::Test {
protected:
    // The switch is global state. It is turned on before a test builds its cycle and off again
    // afterwards, so other tests don't inherit it.
    DayNightCycleTest() { Global::bDayNight = true; }
    ~DayNightCycleTest() override {
        Global::bDayNight = false;
        PlayerPrefs::Reload();
    }

    // A cycle as the scene builds one: a pivot with the sun light under it.
    DayNightCycle& Cycle(float secondsInFullDay = 86400.0f) {
        GameObject& pivot = GameObject::Create("SunPivot");
        GameObject& sun = GameObject::Create("Sun");
        sun.transform().SetParent(&pivot.transform(), false);
        Light& light = sun.AddComponent<Light>();
        light.intensity = kSunIntensity;
        DayNightCycle& cycle = GameObject::Create("Cycle").AddComponent<DayNightCycle>();
        cycle.sunLight = &light;
        cycle.trSun = &pivot.transform();
        cycle.m_nightAmbientColor = kNight;
        cycle.m_dayAmbienColor = kDay;
        // With the default of 86400 s a second moves the time by only about 0.00001 of a day, so
        // frames hardly disturb a time that a test sets or expects.
        cycle.secondsInFullDay = secondsInFullDay;
        return cycle;
    }

    Testing::TempFolder folder;
    HeadlessRunner runner;
};

void ExpectColorNear(glm::vec4 actual, glm::vec4 expected) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-4f) << "channel " << i;
}

TEST_F(DayNightCycleTest, SunAndAmbientFollowTheTimeOfDay) {
    struct Case {
        float time, sun, blend;
    };
    // The blend climbs evenly from 0 at midnight to 1 at noon and falls back the same way, so 0.27
    // gives 2 x 0.27 = 0.54. The sun's factor rises much faster, from 0 at 0.25 to one half at
    // 0.27.
    const Case cases[] = {
        {0.0f, 0.0f, 0.0f},   // midnight: no sun, night ambient
        {0.25f, 0.0f, 0.5f},  // dawn: the sun still below, ambient halfway
        {0.27f, 0.5f, 0.54f}, // the sun halfway up its ramp
        {0.5f, 1.0f, 1.0f},   // noon: full sun, day ambient
        {0.75f, 0.0f, 0.5f},  // dusk
    };
    DayNightCycle& cycle = Cycle();
    // The first frame must come before the time is set by hand, because the cycle takes its
    // starting time from the store as it starts.
    runner.Step();
    const Light& sun = *cycle.sunLight;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        EXPECT_NEAR(DayNightCycle::SunFactor(c.time), c.sun, 1e-4f);
        EXPECT_NEAR(DayNightCycle::AmbientBlend(c.time), c.blend, 1e-4f);
        cycle.currentTimeOfDay = c.time;
        // Called directly instead of through a frame, so the time does not move on before it is
        // checked.
        cycle.UpdateSun();
        // The factor scales the intensity the light was built with: at 0.27 that is 0.5 x 0.8 =
        // 0.4.
        EXPECT_NEAR(sun.intensity, c.sun * kSunIntensity, 1e-4f);
        ExpectColorNear(RenderSettings::ambientLight, kNight + (kDay - kNight) * c.blend);
    }
}

TEST_F(DayNightCycleTest, ThePivotTurnsOnceADayLookingUpAtNoonAndDownAtMidnight) {
    DayNightCycle& cycle = Cycle();
    runner.Step();
    // Without a sideways turn the forward vector stays in the plane of y and z, which makes the
    // four expected directions exact.
    cycle.localRot.y = 0.0f;
    struct Case {
        float time;
        glm::vec3 pivotForward;
    };
    // The pivot looks away from the land the sun lights: up at noon, down at midnight.
    for (const Case& c : {Case{0.0f, {0, -1, 0}}, Case{0.25f, {0, 0, -1}}, Case{0.5f, {0, 1, 0}}, Case{0.75f, {0, 0, 1}}}) {
        cycle.currentTimeOfDay = c.time;
        cycle.UpdateSun();
        const glm::vec3 forward = cycle.trSun->forward();
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(forward[i], c.pivotForward[i], 1e-4f) << c.time;
    }
}

TEST_F(DayNightCycleTest, AShortenedDayRunsThroughItsPhasesOnTime) {
    // Starts the run at midnight, so the elapsed seconds divided by 600 are the expected time of
    // day.
    PlayerPrefs::SetFloat("Time", 0.0f);
    DayNightCycle& cycle = Cycle(600.0f);  // ten minutes
    // A quarter second is exact in binary and divides each phase evenly, so the cast to whole
    // frames below loses nothing.
    constexpr float kFrame = 0.25f;
    struct Phase {
        float seconds, time;
    };
    // Seconds from midnight: dawn after 2.5 minutes, noon after 5, dusk after 7.5, midnight again after 10.
    float elapsed = 0.0f;
    // The last phase stops one second short of midnight, where the time is still just below 1.
    for (const Phase& phase : {Phase{150.0f, 0.25f}, Phase{300.0f, 0.5f}, Phase{450.0f, 0.75f}, Phase{599.0f, 599.0f / 600.0f}}) {
        runner.RunFrames(static_cast<int>((phase.seconds - elapsed) / kFrame), kFrame);
        elapsed = phase.seconds;
        EXPECT_NEAR(cycle.currentTimeOfDay, phase.time, 1e-3f) << phase.seconds << " s";
    }
    // Two more seconds cross midnight to second 601, where the time should be about 1 / 600 =
    // 0.0017.
    runner.RunFrames(8, kFrame);
    EXPECT_LT(cycle.currentTimeOfDay, 0.01f) << "a new day starts at midnight";
}

TEST_F(DayNightCycleTest, AStoredTimeStartsTheDayWhereItWas) {
    PlayerPrefs::SetFloat("Time", 0.8f);
    DayNightCycle& cycle = Cycle();
    runner.Step();
    EXPECT_NEAR(cycle.currentTimeOfDay, 0.8f, 1e-4f);
}

TEST_F(DayNightCycleTest, WithTheCycleOffTheSceneStaysAtNoonWhateverTimeHolds) {
    Global::bDayNight = false;
    // Far from noon, so a cycle that read the store although it is off would be caught.
    PlayerPrefs::SetFloat("Time", 0.1f);
    DayNightCycle& cycle = Cycle(600.0f);
    // Ten seconds of a 600 s day would move a running cycle by about 0.017, so an unchanged 0.5
    // shows that it stands still.
    runner.RunFrames(40, 0.25f);
    EXPECT_FLOAT_EQ(cycle.currentTimeOfDay, 0.5f);
    EXPECT_FLOAT_EQ(cycle.sunLight->intensity, kSunIntensity);
    ExpectColorNear(RenderSettings::ambientLight, kDay);
    runner.runtime().SendApplicationPause(true);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Time"), 0.1f) << "the stored time is kept for when the cycle is back on";
}

TEST_F(DayNightCycleTest, AStoredTimeOutsideTheDayStartsInTheMorningWithOneWarning) {
    // The store itself refuses values that are not finite.
    const float cases[] = {-0.1f, 1.0f, 7.0f, std::numeric_limits<float>::max()};
    // The day runs from 0 up to but not including 1, so 1.0 itself is already outside.
    for (float stored : cases) {
        SCOPED_TRACE(stored);
        PlayerPrefs::SetFloat("Time", stored);
        // A fresh capture per value counts the warnings of one cycle only. The three frames make
        // sure that the warning is not repeated.
        LogCapture log;
        DayNightCycle& cycle = Cycle();
        runner.RunFrames(3);
        EXPECT_NEAR(cycle.currentTimeOfDay, cycle.morningTimeOfDay, 1e-3f);
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
        Destroy(&cycle.gameObject());
        // The step carries out the destruction, so the next cycle does not share the ambient light
        // with this one.
        runner.Step();
    }
}

TEST_F(DayNightCycleTest, TheTimeOfDayIsStoredWhenTheAppQuits) {
    PlayerPrefs::SetFloat("Time", 0.3f);
    DayNightCycle& cycle = Cycle(100.0f);
    runner.RunFrames(10, 0.1f);
    runner.runtime().SendApplicationQuit();
    // Reads the store again from its file, so only a value that was really written can pass.
    PlayerPrefs::Reload();
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Time"), cycle.currentTimeOfDay);
}

TEST_F(DayNightCycleTest, TheTimeOfDayIsStoredWhenTheAppIsPaused) {
    PlayerPrefs::SetFloat("Time", 0.3f);
    DayNightCycle& cycle = Cycle(100.0f);
    runner.RunFrames(10, 0.1f);
    const float now = cycle.currentTimeOfDay;
    // If the time had not moved from 0.3, the checks below could not tell a stored value from the
    // old one.
    ASSERT_GT(now, 0.3f);
    runner.runtime().SendApplicationPause(false);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Time"), 0.3f) << "resuming stores nothing";
    runner.runtime().SendApplicationPause(true);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Time"), now);
    PlayerPrefs::Reload();
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Time"), now) << "written to the file, not only kept in memory";
}

}  // namespace
}  // namespace Cubrix
