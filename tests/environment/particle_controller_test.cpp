/*
 * Copies one effect template twice on a headless runtime, once set to end itself and once not, and
 * checks in the runtime's list of live objects that only the first disappears when its lifetime is
 * over.
 */
#include "environment/ParticleController.h"

#include <gtest/gtest.h>

#include "platform/app/HeadlessRunner.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

namespace Cubrix {
namespace {

bool Alive(GameObject* object) {
    for (GameObject* live : Runtime::Current().LiveObjects())
        if (live == object) return true;
    return false;
}

TEST(ParticleController, AnEffectGoesAfterItsLifetimeOnlyWhenAskedTo) {
    HeadlessRunner runner;
    GameObject& templ = GameObject::CreateTemplate("Splash");
    ParticleController& controller = templ.AddComponent<ParticleController>();
    controller.destroyAfterEndPlay = true;
    controller.m_lifeTime = 1.0f;
    GameObject* timed = &Instantiate(templ);
    // Changes only later copies; the first keeps its own setting.
    controller.destroyAfterEndPlay = false;
    GameObject* kept = &Instantiate(templ);

    // 0.875 s, then 1.125 s: either side of the lifetime.
    runner.RunFrames(7, 0.125f);
    EXPECT_TRUE(Alive(timed));
    runner.RunFrames(2, 0.125f);
    EXPECT_FALSE(Alive(timed));
    EXPECT_TRUE(Alive(kept));
}

}  // namespace
}  // namespace Cubrix
