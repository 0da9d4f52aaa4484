/*
 * Checks calls that a component schedules to run after a delay: when they fall due, how they
 * repeat and what cancels them. Each test builds a HeadlessRunner before any object, schedules
 * lambdas that record into locals, then steps frames of fixed length, so due times are known
 * exactly. Cancelling goes by component and name together, and a destroyed component takes its
 * pending calls with it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/HeadlessRunner.h"
#include "platform/time/Time.h"

using namespace Cubrix;

namespace {
constexpr float kFrame = 0.125f;  // exact in binary
struct Host : Component {};
}  // namespace

TEST(DelayedCalls, RunOnceWhenDue) {
    HeadlessRunner runner;
    Host& host = GameObject::Create().AddComponent<Host>();
    std::vector<double> calledAt;
    host.Invoke("Explode", 0.5f, [&] { calledAt.push_back(Time::time()); });
    // Three frames reach 0.375 s, short of 0.5; the fourth lands on 0.5 exactly, so the recorded
    // time can be compared without a tolerance.
    runner.RunFrames(3, kFrame);
    EXPECT_TRUE(calledAt.empty());
    EXPECT_TRUE(host.IsInvoking("Explode"));
    runner.RunFrames(5, kFrame);
    EXPECT_EQ(calledAt, (std::vector<double>{0.5}));
    EXPECT_FALSE(host.IsInvoking("Explode"));
}

TEST(DelayedCalls, CancelByNameCancelsEveryCallOfThatNameOnly) {
    HeadlessRunner runner;
    Host& host = GameObject::Create().AddComponent<Host>();
    Host& other = GameObject::Create().AddComponent<Host>();
    std::vector<std::string> calls;
    host.Invoke("Hide", 0.25f, [&] { calls.push_back("hide 1"); });
    host.Invoke("Hide", 0.5f, [&] { calls.push_back("hide 2"); });
    host.Invoke("Show", 0.25f, [&] { calls.push_back("show"); });
    other.Invoke("Hide", 0.25f, [&] { calls.push_back("other hide"); });
    host.CancelInvoke("Hide");
    EXPECT_FALSE(host.IsInvoking("Hide"));
    EXPECT_TRUE(host.IsInvoking("Show"));
    // Six frames reach 0.75 s, past both Hide delays, so a call that survived the cancel would
    // show. Calls due together run in the order they were scheduled.
    runner.RunFrames(6, kFrame);
    EXPECT_EQ(calls, (std::vector<std::string>{"show", "other hide"}));
}

TEST(DelayedCalls, ACallCanCancelALaterCallOfTheSameFrame) {
    HeadlessRunner runner;
    Host& host = GameObject::Create().AddComponent<Host>();
    std::vector<std::string> calls;
    host.Invoke("First", 0.25f, [&] {
        calls.push_back("first");
        host.CancelInvoke("Second");
    });
    // Both are due in frame 2, so the cancel must also reach a call that is already due.
    host.Invoke("Second", 0.25f, [&] { calls.push_back("second"); });
    runner.RunFrames(3, kFrame);
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
}

TEST(DelayedCalls, RepeatUntilCancelled) {
    HeadlessRunner runner;
    Host& host = GameObject::Create().AddComponent<Host>();
    int calls = 0;
    host.InvokeRepeating("Tick", 0.25f, 0.25f, [&] {
        if (++calls == 3) host.CancelInvoke("Tick");
    });
    // Sixteen frames are 2 s, room for eight calls; the cancel from inside the third, at 0.75 s,
    // must stop the rest.
    runner.RunFrames(16, kFrame);
    EXPECT_EQ(calls, 3);
}

TEST(DelayedCalls, DieWithTheirComponent) {
    HeadlessRunner runner;
    Host& host = GameObject::Create().AddComponent<Host>();
    bool called = false;
    host.Invoke("Late", 0.5f, [&] { called = true; });
    Destroy(&host.gameObject());
    runner.RunFrames(8, kFrame);
    EXPECT_FALSE(called);
}

TEST(DelayedCalls, DoNotRunOnceTheirComponentIsBeingDestroyed) {
    // Destroyed in the update of the very frame the call falls due.
    struct SelfDestroyer : Component {
        void Update() override {
            if (Time::time() >= 0.25) Destroy(&gameObject());
        }
    };
    HeadlessRunner runner;
    SelfDestroyer& host = GameObject::Create().AddComponent<SelfDestroyer>();
    bool called = false;
    host.Invoke("Due", 0.25f, [&] { called = true; });
    // Frame 2 reaches 0.25 s: Update destroys the object first, and the call due in that frame
    // must then stay silent.
    runner.RunFrames(3, kFrame);
    EXPECT_FALSE(called);
}
