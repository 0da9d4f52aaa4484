/*
 * Steps a ParticleBurst through fixed time steps and checks its flight, its rest on a floor, its
 * expiry and its manual start; the settings are made before the first step, where the burst would
 * begin.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/app/HeadlessRunner.h"
#include "platform/render/ParticleBurst.h"

namespace Cubrix {
namespace {

TEST(ParticleBurst, FliesOutFallsAndExpires) {
    HeadlessRunner runner;
    GameObject& effect = GameObject::Create("Effect");
    effect.transform().SetPosition({1, 2, 3});
    ParticleBurst& burst = effect.AddComponent<ParticleBurst>();
    burst.count = 20;
    burst.lifetime = 0.5f;
    burst.speed = 4.0f;
    burst.seed = 11;

    runner.Step(0.1f);
    ASSERT_EQ(burst.particles().size(), 20u);
    for (const Particle& p : burst.particles()) {
        EXPECT_GT(p.velocity.y, -1.0f);  // upward at first, a little gravity after one step
        // At speed 4 one step of 0.1 covers 0.4; the 0.01 is slack.
        EXPECT_LT(glm::length(p.position - glm::vec3(1, 2, 3)), 4.0f * 0.1f + 0.01f);
    }
    const float firstVy = burst.particles()[0].velocity.y;
    runner.Step(0.1f);
    EXPECT_NEAR(burst.particles()[0].velocity.y, firstVy - burst.gravity * 0.1f, 1e-4f);

    // Brings the total to 0.6, past the lifetime of 0.5.
    runner.RunFrames(4, 0.1f);
    EXPECT_FALSE(burst.isPlaying());
    burst.Play();
    EXPECT_EQ(burst.particles().size(), 20u);
}

TEST(ParticleBurst, BitsStartInTheirCubeAndComeToRestOnTheFloorBelow) {
    HeadlessRunner runner;
    GameObject& effect = GameObject::Create("Effect");
    effect.transform().SetPosition({0, 5, 0});
    ParticleBurst& burst = effect.AddComponent<ParticleBurst>();
    burst.lifetime = 2.0f;
    burst.floorBelow = 0.5f;
    burst.spawnExtent = 0.4f;
    burst.seed = 3;
    runner.Step(0.001f);
    // A corner of the cube is 0.4 * sqrt(3), about 0.69, from its centre, and in so short a step
    // the bits hardly move.
    for (const Particle& p : burst.particles()) EXPECT_LE(glm::length(p.position - glm::vec3(0, 5, 0)), 0.4f * std::sqrt(3.0f) + 0.01f);
    // About 1.5 in total: long enough to land, yet short of the lifetime of 2.
    runner.RunFrames(30, 0.05f);
    ASSERT_TRUE(burst.isPlaying());
    for (const Particle& p : burst.particles()) {
        // The floor is at 5 - 0.5 = 4.5, and a bit's centre rests half its size above it.
        EXPECT_FLOAT_EQ(p.position.y, 5.0f - 0.5f + burst.size * 0.5f);
        EXPECT_EQ(p.velocity, glm::vec3(0.0f));
    }
}

TEST(ParticleBurst, WaitsForPlayWhenNotPlayingOnStart) {
    HeadlessRunner runner;
    ParticleBurst& burst = GameObject::Create("Effect").AddComponent<ParticleBurst>();
    burst.playOnStart = false;
    runner.Step();
    EXPECT_FALSE(burst.isPlaying());
}

}  // namespace
}  // namespace Cubrix
