/*
 * Tests two promises of the runtime's objects. A transform's pose stamp must grow when the
 * transform or its parent changes and stay the same on mere reads, so that a holder of an old
 * stamp can tell whether the pose is still current. A subsystem handed to the runtime must be
 * stepped by it and destroyed with it.
 */
#include <gtest/gtest.h>

#include "platform/app/HeadlessRunner.h"
#include "platform/core/GameObject.h"

using namespace Cubrix;

TEST(PoseStamp, GrowsOnEveryChangeToTheChainAndOnlyThen) {
    HeadlessRunner runner;
    GameObject& parent = GameObject::Create("Parent");
    GameObject& other = GameObject::Create("Other");
    GameObject& child = GameObject::Create("Child");
    child.transform().SetParent(&parent.transform());
    Transform& t = child.transform();

    uint64_t stamp = t.poseStamp();
    EXPECT_EQ(t.poseStamp(), stamp);
    // Computing the world position is a read, even if it has to work through the parent, and must
    // not raise the stamp.
    t.position();
    EXPECT_EQ(t.poseStamp(), stamp);
    // The rows build on one another: the parent's own changes must come before the child moves to
    // another parent, since afterwards they no longer concern it.
    const std::function<void()> changes[] = {
        [&] { t.SetLocalPosition({1, 0, 0}); },
        [&] { t.SetPosition({2, 0, 0}); },
        [&] { t.SetLocalEulerAngles({0, 30, 0}); },
        [&] { t.Rotate({0, 10, 0}); },
        [&] { t.SetLocalScale({2, 2, 2}); },
        [&] { parent.transform().SetPosition({0, 5, 0}); },
        [&] { parent.transform().SetLocalRotation(Transform::EulerToQuat({0, 90, 0})); },
        [&] { t.SetParent(&other.transform()); },
        [&] { t.SetParent(nullptr); },
    };
    for (size_t i = 0; i < std::size(changes); ++i) {
        changes[i]();
        EXPECT_GT(t.poseStamp(), stamp) << "change " << i;
        // The new stamp becomes the baseline, so each change has to raise it by itself.
        stamp = t.poseStamp();
    }
}

struct CountingSubsystem : Subsystem {
    // The counter belongs to the test, because it is read after the subsystem is gone.
    explicit CountingSubsystem(int& deaths) : m_deaths(deaths) {}
    ~CountingSubsystem() override { ++m_deaths; }
    void FixedStep(float) override { ++steps; }
    int steps = 0;
    int& m_deaths;
};

TEST(AdoptedSubsystem, RunsAndEndsWithItsRuntime) {
    int deaths = 0;
    {
        HeadlessRunner runner;
        auto& owned = static_cast<CountingSubsystem&>(
            runner.runtime().AdoptSubsystem(std::make_unique<CountingSubsystem>(deaths)));
        runner.Step(0.05f);
        // Fixed steps do not follow frames one to one: this single frame of 0.05 s runs two.
        EXPECT_EQ(owned.steps, 2);
        EXPECT_EQ(deaths, 0);
    }
    EXPECT_EQ(deaths, 1);
}
