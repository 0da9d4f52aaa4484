// The game scene's sky and coin content: the sun lights the land from above at noon, the sky and
// the coins sit on layers the look raycast passes, the stored settings switch the cycle, and the fog
// follows the view distance with the engine's spawn radius.
#include "content/SkyBuilder.h"

#include <optional>

#include <gtest/gtest.h>

#include "content/CoinTemplate.h"
#include "environment/CloudController.h"
#include "environment/CoinController.h"
#include "environment/DayNightCycle.h"
#include "platform/TempFolder.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Transform.h"
#include "platform/physics/SphereCollider.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "state/Global.h"
#include "state/Settings.h"
#include "world/WorldTestScene.h"

namespace Cubrix {
namespace {

// The day and night switch and the preferences are static, so the destructor puts them back for
// the next test. Its body runs before the members go, while folder and runner still exist.
class SkyBuilderTest : public ::testing::Test {
protected:
    ~SkyBuilderTest() override {
        Global::bDayNight = false;
        PlayerPrefs::Reload();
    }
    Testing::TempFolder folder;
    HeadlessRunner runner;
};

TEST_F(SkyBuilderTest, TheSunShinesDownAtNoonAndUpFromBelowAtMidnight) {
    SkyBuilder::Build();
    runner.Step();
    DayNightCycle& cycle = *DayNightCycle::m_instance;
    const Light& sun = *cycle.sunLight;
    // The time of day is a fraction of the whole day, with 0 at midnight and 0.5 at noon.
    // UpdateSun is called directly, so no frame passes that could move the time on.
    cycle.currentTimeOfDay = 0.5f;
    cycle.UpdateSun();
    // A forward y of -1 means the light points straight down; at midnight it is 1, straight up,
    // and the intensity must be exactly 0.
    EXPECT_NEAR(sun.transform().forward().y, -1.0f, 1e-4f);
    EXPECT_GT(sun.intensity, 0.0f);
    cycle.currentTimeOfDay = 0.0f;
    cycle.UpdateSun();
    EXPECT_NEAR(sun.transform().forward().y, 1.0f, 1e-4f);
    EXPECT_EQ(sun.intensity, 0.0f);
}

TEST_F(SkyBuilderTest, TheStoredSettingSwitchesTheCycleAndItIsOnByDefault) {
    struct Case {
        int stored;  // -1: never stored
        bool on;
    };
    // The unstored case has to come first, because a value written by one case stays in the
    // preferences for those after it.
    for (const Case& c : {Case{-1, true}, Case{1, true}, Case{0, false}}) {
        if (c.stored >= 0) PlayerPrefs::SetInt("DayNight", c.stored);
        PlayerPrefs::SetFloat("Time", 0.1f);
        SkyBuilder::Build();
        EXPECT_EQ(Global::bDayNight, c.on) << c.stored;
        runner.Step();
        // With the cycle on, the stored time 0.1 is taken up; the tolerance leaves room for the
        // frame just stepped. With it off, the stored time is ignored and the day stands at noon,
        // 0.5.
        EXPECT_NEAR(DayNightCycle::m_instance->currentTimeOfDay, c.on ? 0.1f : 0.5f, 1e-3f) << c.stored;
        // All cases share one runner, so each sky is removed before the next is built; otherwise
        // Find could return an object of an earlier case.
        for (const char* name : {SkyBuilder::CycleObjectName, SkyBuilder::SkyObjectName, SkyBuilder::CloudsObjectName, "SunPivot"})
            Destroy(GameObject::Find(name));
        runner.Step();
    }
}

TEST_F(SkyBuilderTest, SkyCloudsAndCoinsLieOnLayersTheLookRaycastPasses) {
    SkyBuilder::Build();
    GameObject& coin = CoinTemplate::Create();
    runner.Step();
    EXPECT_EQ(Layers::LayerToName(GameObject::Find(SkyBuilder::SkyObjectName)->layer()), "Ignore Raycast");
    const CloudController& clouds = *GameObject::Find(SkyBuilder::CloudsObjectName)->GetComponent<CloudController>();
    // An empty list would let the loop below pass without checking a single cloud.
    ASSERT_FALSE(clouds.cloudGroups.empty());
    for (const Ref<Transform>& group : clouds.cloudGroups)
        EXPECT_EQ(Layers::LayerToName(group->gameObject().layer()), "Ignore Raycast");
    EXPECT_EQ(Layers::LayerToName(coin.layer()), "Coin");
    EXPECT_TRUE(coin.GetComponent<SphereCollider>()->isTrigger);
    // Read from an instance, as the template itself is not the coin a player picks up. Each of 1,
    // 2 and 3 is accepted.
    const int value = Instantiate(coin).GetComponent<CoinController>()->m_coinValue;
    EXPECT_GE(value, 1);
    EXPECT_LE(value, 3);
}

// A world with the game's sky, on fresh preference stores.
class SkyOverWorldTest : public ::testing::Test {
protected:
    SkyOverWorldTest() { PlayerPrefs::Reload(); }
    ~SkyOverWorldTest() override {
        // Takes the world down before the switch and the preferences are reset; left to the member
        // order, it would go after them.
        scene.reset();
        Global::bDayNight = false;
        PlayerPrefs::Reload();
    }
    // Preferences that should count from the beginning must be stored before this call. The world
    // is made first because the sky's fog depends on the engine's spawn radius.
    void Start() {
        scene.emplace();
        SkyBuilder::Build();
        scene->runner.Step();
    }
    // The fog must end beyond the spawned chunks, or their edge shows, and close to them, or meshed
    // chunks hide in it.
    void ExpectFogAtTheSpawnRadius(int spawnDistance) {
        // The edge is the spawn radius in voxels. At radius 4 the fog starts 2.4 chunk sides away
        // and ends at 6.4.
        const float edge = static_cast<float>(spawnDistance * Engine::ChunkSideLength);
        EXPECT_FLOAT_EQ(RenderSettings::fogStart, edge * 0.6f);
        EXPECT_FLOAT_EQ(RenderSettings::fogEnd, edge * 1.6f);
    }
    Testing::TempFolder folder;
    std::optional<Testing::WorldTestScene> scene;
};

TEST_F(SkyOverWorldTest, TheFogStartsAtTheStoredViewDistance) {
    // The radius is twice the level plus 4, so level 0 gives 4 chunks and level 2 gives 8.
    for (int level : {0, 2}) {
        SCOPED_TRACE(level);
        PlayerPrefs::SetInt("Quality", level);
        Start();
        ExpectFogAtTheSpawnRadius(2 * level + 4);
        scene.reset();
    }
}

TEST_F(SkyOverWorldTest, ChangingTheViewDistanceMovesTheFogAndTheSpawnRadiusTogether) {
    Start();
    // Goes up, down and up again, to radii 8, 4 and 6, so a change that works in one direction
    // alone is noticed.
    for (int level : {2, 0, 1}) {
        SCOPED_TRACE(level);
        // No frame is stepped after the write, so the radius and the fog must follow at once. The
        // radius is held twice, in Engine's static value and in the engine's settings, and both
        // have to agree.
        Settings::ViewDistance.Write(level);
        EXPECT_EQ(Engine::ChunkSpawnDistance, 2 * level + 4);
        EXPECT_EQ(scene->engine->settings.chunkSpawnDistance, 2 * level + 4);
        ExpectFogAtTheSpawnRadius(2 * level + 4);
    }
}

}  // namespace
}  // namespace Cubrix
