/*
 * Checks coroutines started on components: where each wait resumes, how one routine awaits
 * another, and what ends them. StartCoroutine runs a routine up to its first wait at once, and the
 * runner's frames carry it on from there. The small routines at the top report through references
 * or a global, which the tests read after stepping. Destroying or deactivating the owner ends a
 * routine and frees its frame along with that of the routine it awaits.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/app/HeadlessRunner.h"
#include "platform/time/Time.h"

using namespace Cubrix;

namespace {

constexpr float kFrame = 0.25f;  // exact in binary, so second counts land on frames exactly

// Runs a routine made by the test on a plain object.
struct Host : Component {};

Host& MakeHost(const char* name = "host") { return GameObject::Create(name).AddComponent<Host>(); }

// Sets a flag when the routine frame that owns it is freed.
struct FrameGuard {
    // Written through when the guard dies, so the flag must outlive the routine frame.
    bool* freed;
    ~FrameGuard() { *freed = true; }
};

int g_resumedFrame = -1;

// A kind outside 0 to 4 would not wait at all and would mark the frame inside StartCoroutine.
Routine WaitThenMark(int kind) {
    switch (kind) {
        case 0: co_await NextFrame(); break;
        case 1: co_await WaitForEndOfFrame(); break;
        case 2: co_await WaitForFixedUpdate(); break;
        case 3: co_await WaitForSeconds(1.0f); break;
        case 4: co_await WaitForSecondsRealtime(1.0f); break;
    }
    g_resumedFrame = Time::frameCount();
}

// Marks before each wait, so it ends one frame after its last mark: started before frame 1 with
// frames = 3, it marks 0, 1 and 2 and ends in frame 3.
Routine Steps(std::vector<int>& marks, int frames) {
    for (int i = 0; i < frames; ++i) {
        marks.push_back(Time::frameCount());
        co_await NextFrame();
    }
}

Routine Outer(std::vector<int>& marks, bool& outerDone) {
    co_await Steps(marks, 2);
    marks.push_back(-Time::frameCount());  // back in the outer routine, same frame as the inner end
    outerDone = true;
}

// Has two waits so that after one frame it is still suspended, in the second, when the test ends
// it.
Routine Guarded(bool& freed, bool& continued) {
    FrameGuard guard{&freed};
    co_await NextFrame();
    co_await NextFrame();
    continued = true;
}

Routine GuardedOuter(bool& innerFreed, bool& outerFreed, bool& continued) {
    FrameGuard guard{&outerFreed};
    co_await Guarded(innerFreed, continued);
    continued = true;
}

Routine WaitForHandle(RoutineHandle other, int& resumedFrame) {
    co_await other;
    resumedFrame = Time::frameCount();
}

}  // namespace

TEST(Routines, EachWaitKindResumesAtItsPoint) {
    struct Case {
        const char* name;
        int kind;
        float timeScale;
        int resumeFrame;  // frames counted from 1; the routine starts before frame 1
    };
    // Seconds turn into frames of 0.25 s: one second takes 4 frames, or 8 at half speed, when a
    // frame adds only 0.125 s of game time.
    const Case cases[] = {
        {"next frame after a start outside any frame", 0, 1.0f, 1},
        {"end of frame", 1, 1.0f, 1},
        {"fixed update", 2, 1.0f, 1},
        {"one second of game time", 3, 1.0f, 4},
        {"game time runs at half speed", 3, 0.5f, 8},
        {"real time ignores the time scale", 4, 0.5f, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessRunner runner;
        Time::SetTimeScale(c.timeScale);
        // Without this reset the last case's mark would end RunUntil at once. The limit of 20
        // frames makes a routine that never resumes fail the check below instead of hanging.
        g_resumedFrame = -1;
        MakeHost().StartCoroutine(WaitThenMark(c.kind));
        EXPECT_EQ(g_resumedFrame, -1) << "runs up to its first wait only";
        runner.RunUntil([] { return g_resumedFrame != -1; }, 20, kFrame);
        EXPECT_EQ(g_resumedFrame, c.resumeFrame);
    }
}

TEST(Routines, AwaitedRoutineRunsInlineAndResumesTheCaller) {
    HeadlessRunner runner;
    std::vector<int> marks;
    bool outerDone = false;
    RoutineHandle handle = MakeHost().StartCoroutine(Outer(marks, outerDone));
    runner.RunFrames(3, kFrame);
    // Steps marks 0 at the start and 1 in frame 1, then ends in frame 2, where Outer goes on
    // without losing a frame and marks -2.
    EXPECT_EQ(marks, (std::vector<int>{0, 1, -2}));
    EXPECT_TRUE(outerDone);
    EXPECT_FALSE(handle.IsRunning());
}

TEST(Routines, AwaitingAStartedRoutineWaitsForItsEnd) {
    HeadlessRunner runner;
    Host& host = MakeHost();
    std::vector<int> marks;
    RoutineHandle worker = host.StartCoroutine(Steps(marks, 3));
    int resumedFrame = -1;
    host.StartCoroutine(WaitForHandle(worker, resumedFrame));
    runner.RunFrames(5, kFrame);
    // The worker ends in frame 3, and its waiter resumes in that same frame, not the next.
    EXPECT_EQ(resumedFrame, 3);
}

TEST(Routines, StopWhenTheOwnerGoesAndFreeTheirFrames) {
    struct Case {
        const char* name;
        std::function<void(Host&)> end;
    };
    const Case cases[] = {
        {"destroyed", [](Host& host) { Destroy(&host.gameObject()); }},
        {"deactivated", [](Host& host) { host.gameObject().SetActive(false); }},
        {"parent deactivated",
         [](Host& host) { host.transform().parent()->gameObject().SetActive(false); }},
        {"stopped by the component", [](Host& host) { host.StopAllCoroutines(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessRunner runner;
        GameObject& parent = GameObject::Create("parent");
        Host& host = MakeHost();
        host.transform().SetParent(&parent.transform(), false);
        // The plain reference dangles once the object is destroyed; the Ref tests false then,
        // which skips the reactivation part for that case.
        const Ref<Host> hostRef = &host;
        bool innerFreed = false, outerFreed = false, continued = false;
        host.StartCoroutine(GuardedOuter(innerFreed, outerFreed, continued));
        runner.Step(kFrame);
        c.end(host);
        runner.RunFrames(3, kFrame);
        EXPECT_FALSE(continued);
        EXPECT_TRUE(innerFreed && outerFreed) << "nested frames are freed too";
        EXPECT_EQ(runner.runtime().routines().WaitingCount(), 0u);
        if (hostRef) {
            hostRef->gameObject().SetActive(true);
            parent.SetActive(true);
            runner.RunFrames(3, kFrame);
            EXPECT_FALSE(continued) << "reactivation does not resume a stopped routine";
        }
    }
}

TEST(Routines, StopCoroutineEndsOnlyThatRoutine) {
    HeadlessRunner runner;
    Host& host = MakeHost();
    std::vector<int> stopped, kept;
    RoutineHandle first = host.StartCoroutine(Steps(stopped, 10));
    host.StartCoroutine(Steps(kept, 10));
    runner.Step(kFrame);
    host.StopCoroutine(first);
    runner.RunFrames(3, kFrame);
    // One mark at the start and one in frame 1, then the stop; the kept routine adds three more in
    // the next three frames. Ten steps keep either from ending by itself.
    EXPECT_EQ(stopped.size(), 2u);
    EXPECT_EQ(kept.size(), 5u);
    EXPECT_FALSE(first.IsRunning());
}

TEST(Routines, DoNotStartOnAnInactiveObject) {
    HeadlessRunner runner;
    Host& host = MakeHost();
    host.gameObject().SetActive(false);
    std::vector<int> marks;
    RoutineHandle handle = host.StartCoroutine(Steps(marks, 3));
    EXPECT_FALSE(handle.IsRunning());
    // Even the mark made before the first wait is missing, so the body never began.
    EXPECT_TRUE(marks.empty());
}
