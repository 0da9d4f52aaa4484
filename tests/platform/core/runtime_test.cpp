/*
 * Runs the object runtime one frame at a time through a HeadlessRunner and checks which lifecycle
 * calls come, in what order and in which frame. Components write their calls into an EventLog, and
 * the tests compare the log, or the state of handles and lookups, with what the frame should have
 * done. Where a log is used it is declared before the runner, because locals are destroyed in
 * reverse order and the runner's teardown still writes to it. Many tests run a first frame and
 * clear the log, so that the calls of creation and start do not mix with those under test.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/EventLog.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/core/SceneManager.h"

using namespace Cubrix;
using Cubrix::Testing::EventLog;
using Cubrix::Testing::Recorder;
using Events = std::vector<std::string>;

namespace {

// Exactly one fixed step per frame.
constexpr float kFrame = 0.02f;

// Hooks every kind of deferred work into one frame so their order shows up in the log.
class FramePoints : public Recorder {
public:
    using Recorder::Recorder;
    // The base logs Start first, then three kinds of work are queued in the same call. The log
    // therefore shows where the frame picks up each one, not the order in which they were queued.
    void Start() override {
        Recorder::Start();
        StartCoroutine(Points());
        // A delay of zero does not run the call on the spot: it is expected after this frame's
        // Update.
        Invoke("due", 0.0f, [this] { Add("DelayedCall"); });
        Runtime::Current().mainThread().Post([this] { Add("MainThreadQueue"); });
    }

private:
    // Spans two frames. It starts in the first frame's Start and resumes after that frame's
    // FixedUpdate, then after the second frame's Update, and last just before the second frame's
    // EndOfFrame call.
    Routine Points() {
        co_await WaitForFixedUpdate();
        Add("RoutineFixed");
        co_await NextFrame();
        Add("RoutineNextFrame");
        co_await WaitForEndOfFrame();
        Add("RoutineEndOfFrame");
    }
};

// Creates a recorded object from inside one of its own calls.
class Spawner : public Component {
public:
    Spawner(EventLog& log, bool inFixedUpdate) : m_log(&log), m_inFixedUpdate(inFixedUpdate) {}
    void FixedUpdate() override {
        if (m_inFixedUpdate) Spawn();
    }
    void Update() override {
        if (!m_inFixedUpdate) Spawn();
        // Logged under another name, so it never shows up in what the test reads for the child.
        m_log->Add("spawner", "Update");
    }

private:
    void Spawn() {
        // The flag is set by the first call, so one child is made although the caller runs again
        // in the second frame.
        if (std::exchange(m_spawned, true)) return;
        GameObject::Create("child").AddComponent<Recorder>(*m_log);
    }
    EventLog* m_log;
    bool m_inFixedUpdate;
    bool m_spawned = false;
};

// Gives the teardown test a component that overrides a per-frame call; the body does not matter.
struct Spinner : Component {
    void Update() override {}
};

// Holds one reference of each kind a template copy must deal with: an object inside the template,
// an object outside it, and a component inside it.
struct Holder : Component {
    Ref<GameObject> target;
    Ref<GameObject> outside;
    Ref<Component> part;
};

}  // namespace

TEST(RuntimeLifecycle, FirstFrameRunsEveryPointInOrder) {
    EventLog log;  // outlives the runner, which logs the last destroys
    HeadlessRunner runner;
    GameObject::Create("a").AddComponent<Recorder>(log);
    EXPECT_EQ(log.Of("a"), (Events{"Awake", "OnEnable"})) << "awake and enable come at once";

    runner.Step(kFrame);
    // The frame begins with Start, and the fixed step comes before Update. One frame of 0.02 holds
    // exactly one fixed step.
    EXPECT_EQ(log.Of("a"), (Events{"Awake", "OnEnable", "Start", "FixedUpdate", "Update", "LateUpdate", "EndOfFrame"}));
}

TEST(RuntimeLifecycle, LaterFramesRepeatTheStepsAndFixedStepsFollowTime) {
    EventLog log;  // outlives the runner, which logs the last destroys
    HeadlessRunner runner;
    GameObject::Create("a").AddComponent<Recorder>(log);
    runner.Step(kFrame);
    log.events.clear();

    // 0.04 seconds hold two fixed steps, both run before the single Update.
    runner.Step(2 * kFrame);
    EXPECT_EQ(log.Of("a"), (Events{"FixedUpdate", "FixedUpdate", "Update", "LateUpdate", "EndOfFrame"}));
    log.events.clear();
    runner.Step(kFrame / 2);
    EXPECT_EQ(log.Of("a"), (Events{"Update", "LateUpdate", "EndOfFrame"})) << "half a step runs no fixed update";
}

TEST(RuntimeLifecycle, RoutinesDelayedCallsAndQueueRunAtTheirPointsOfTheFrame) {
    EventLog log;  // outlives the runner, which logs the last destroys
    HeadlessRunner runner;
    GameObject::Create("a").AddComponent<FramePoints>(log);
    runner.Step(kFrame);
    runner.Step(kFrame);
    // WaitForEndOfFrame is reached after the second frame's Update and still resumes in that same
    // frame, ahead of the component's own EndOfFrame. The delayed call and the posted one do not
    // come back in the second frame.
    EXPECT_EQ(log.Of("a"), (Events{"Awake", "OnEnable", "Start", "FixedUpdate", "RoutineFixed", "Update",
                                   "DelayedCall", "LateUpdate", "MainThreadQueue", "EndOfFrame",
                                   // second frame
                                   "FixedUpdate", "Update", "RoutineNextFrame", "LateUpdate", "RoutineEndOfFrame",
                                   "EndOfFrame"}));
}

TEST(RuntimeLifecycle, DestroyTakesEffectAtTheEndOfTheFrame) {
    EventLog log;  // outlives the runner, which logs the last destroys
    HeadlessRunner runner;
    GameObject& a = GameObject::Create("a");
    a.AddComponent<Recorder>(log);
    runner.Step(kFrame);
    log.events.clear();

    // Asked for between frames, so the next frame is the one that ends with the teardown. That
    // frame gives the object no update calls before OnDisable.
    Destroy(&a);
    runner.Step(kFrame);
    EXPECT_EQ(log.Of("a"), (Events{"OnDisable", "OnDestroy"})) << "a destroyed object gets no more updates";
}

TEST(RuntimeLifecycle, ObjectsCreatedMidFrameStartBeforeTheirFirstUpdate) {
    struct Case {
        const char* name;
        bool inFixedUpdate;
        Events firstFrame, secondFrame;
    };
    // The two cases differ in whether the child exists before the frame's updates begin. Made in
    // the fixed step, it misses only that step; made in an Update, it gets just Awake and
    // OnEnable, and its Start waits for the next frame.
    const Case cases[] = {
        {"created in a fixed step: started and updated in the same frame", true,
         {"Awake", "OnEnable", "Start", "Update", "LateUpdate", "EndOfFrame"},
         {"FixedUpdate", "Update", "LateUpdate", "EndOfFrame"}},
        {"created in an update: nothing more until its start in the next frame", false,
         {"Awake", "OnEnable"},
         {"Start", "FixedUpdate", "Update", "LateUpdate", "EndOfFrame"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EventLog log;
        HeadlessRunner runner;
        GameObject::Create("spawner").AddComponent<Spawner>(log, c.inFixedUpdate);
        runner.Step(kFrame);
        EXPECT_EQ(log.Of("child"), c.firstFrame);
        // The second comparison must see only the calls of the second frame.
        log.events.clear();
        runner.Step(kFrame);
        EXPECT_EQ(log.Of("child"), c.secondFrame);
    }
}

TEST(RuntimeObjects, HandlesReadEmptyOnlyAfterTheDestroyTakesEffect) {
    EventLog log;  // outlives the runner, which logs the last destroys
    HeadlessRunner runner;
    GameObject& parent = GameObject::Create("parent");
    GameObject& child = GameObject::Create("child");
    child.transform().SetParent(&parent.transform(), false);
    Ref<Recorder> childRecorder = &child.AddComponent<Recorder>(log);
    // The handles are taken before the destroy, one on the parent and one on the child, since only
    // the parent is destroyed directly.
    Ref<GameObject> parentRef = &parent, childRef = &child;
    runner.Step(kFrame);

    Destroy(&parent);
    EXPECT_TRUE(parentRef && childRef) << "still there until the end of the frame";
    // Lookup by name and handles change at different moments: Find skips the object as soon as it
    // is marked, while handles hold until the frame ends.
    EXPECT_EQ(GameObject::Find("parent"), nullptr) << "but no longer found";
    runner.Step(kFrame);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef) << "children go with their parent";
    EXPECT_FALSE(childRecorder);
    // The log outlives the child, so its last call can still be read after the handles have gone
    // empty.
    EXPECT_EQ(log.Of("child").back(), "OnDestroy");
}

TEST(RuntimeObjects, DelayedDestroyWaitsItsGameTime) {
    HeadlessRunner runner;
    Ref<GameObject> object = &GameObject::Create("timed");
    Destroy(object.get(), 0.5f);
    runner.RunFrames(20, kFrame);  // 0.4 s
    EXPECT_TRUE(object);
    // 25 frames would land right on the 0.5 second limit, where rounding of the summed steps could
    // decide. The 26th frame puts the time clearly past it.
    runner.RunFrames(6, kFrame);  // 0.52 s
    EXPECT_FALSE(object);
}

TEST(RuntimeObjects, DestroyingAComponentLeavesItsObject) {
    EventLog log;  // outlives the runner, which logs the last destroys
    HeadlessRunner runner;
    GameObject& object = GameObject::Create("a");
    Ref<Recorder> recorder = &object.AddComponent<Recorder>(log);
    runner.Step(kFrame);
    // Passing the component and not its object limits the destroy to that component.
    Destroy(recorder.get());
    runner.Step(kFrame);
    EXPECT_FALSE(recorder);
    EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(GameObject::Find("a"), &object);
}

TEST(RuntimeObjects, TemplateCopiesPointTheirInnerReferencesIntoTheCopy) {
    EventLog log;  // outlives the runner, which logs the last destroys
    HeadlessRunner runner;
    GameObject& outsider = GameObject::Create("outsider");
    GameObject& prefab = GameObject::CreateTemplate("door");
    GameObject& leaf = GameObject::CreateTemplate("leaf");
    leaf.transform().SetParent(&prefab.transform(), false);
    leaf.transform().SetLocalPosition({1, 0, 0});
    Recorder& leafRecorder = leaf.AddComponent<Recorder>(log);
    Holder& holder = prefab.AddComponent<Holder>();
    holder.target = &leaf;
    holder.part = &leafRecorder;
    // The outsider is not below the template, so the copy must keep this reference as it is.
    holder.outside = &outsider;
    EXPECT_TRUE(log.Of("leaf").empty()) << "templates are not live";

    // The whole tree below the template is copied, so the leaf is looked up under the copy and not
    // by a global search.
    GameObject& copy = Instantiate(prefab, glm::vec3(10, 0, 0), glm::quat(1, 0, 0, 0));
    Transform* copiedLeaf = copy.transform().Find("leaf");
    ASSERT_NE(copiedLeaf, nullptr);
    Holder* copiedHolder = copy.GetComponent<Holder>();
    ASSERT_NE(copiedHolder, nullptr);
    // A plain copy of the field would still point to the template's leaf.
    EXPECT_EQ(copiedHolder->target.get(), &copiedLeaf->gameObject());
    EXPECT_EQ(copiedHolder->part.get(), copiedLeaf->gameObject().GetComponent<Recorder>());
    EXPECT_EQ(copiedHolder->outside.get(), &outsider) << "references outside the template stay";
    EXPECT_EQ(holder.target.get(), &leaf) << "the template itself is untouched";
    // The copy stands at x 10 without rotation and the leaf keeps its local x of 1, which gives
    // 11.
    EXPECT_FLOAT_EQ(copiedLeaf->position().x, 11.0f);
    EXPECT_EQ(log.Of("leaf"), (Events{"Awake", "OnEnable"})) << "the copy is live";

    runner.Step(kFrame);
    // Awake and OnEnable came with the copy; Start, FixedUpdate, Update, LateUpdate and EndOfFrame
    // follow in the first frame, seven in all.
    EXPECT_EQ(log.Of("leaf").size(), 7u);
}

TEST(RuntimeScenes, LoadingASceneKeepsOnlyTheSurvivors) {
    EventLog log;  // outlives the runner, which logs the last destroys
    HeadlessRunner runner;
    Ref<GameObject> keeper, temporary;
    // The handles are filled when the scene is built, so the test can ask later which of the two
    // objects lived through the load.
    runner.RegisterScene(0, [&] {
        keeper = &GameObject::Create("keeper");
        keeper->AddComponent<Recorder>(log);
        DontDestroyOnLoad(*keeper);
        temporary = &GameObject::Create("temporary");
    });
    runner.RegisterScene(1, [&] { GameObject::Create("level"); });
    runner.LoadScene(0);
    runner.Step(kFrame);

    // This only asks for the load. The active index stays 0 until the next frame has run.
    SceneManager::LoadScene(1);
    EXPECT_EQ(SceneManager::GetActiveSceneIndex(), 0) << "loads at the end of the frame";
    runner.Step(kFrame);
    EXPECT_EQ(SceneManager::GetActiveSceneIndex(), 1);
    EXPECT_TRUE(keeper);
    EXPECT_FALSE(temporary);
    EXPECT_NE(GameObject::Find("level"), nullptr);
    log.events.clear();
    runner.Step(kFrame);
    // The survivor goes on with plain frames: a load must not wake or start it again.
    EXPECT_EQ(log.Of("keeper"), (Events{"FixedUpdate", "Update", "LateUpdate", "EndOfFrame"}));
}

TEST(RuntimeLifecycle, DeactivationPausesAComponentWithoutASecondStart) {
    EventLog log;
    HeadlessRunner runner;
    GameObject& a = GameObject::Create("a");
    a.AddComponent<Recorder>(log);
    runner.Step(kFrame);
    log.events.clear();

    a.SetActive(false);
    runner.Step(kFrame);
    a.SetActive(true);
    runner.Step(kFrame);
    // The frame spent inactive adds nothing but OnDisable. Back on, the component gets OnEnable
    // again but neither Awake nor Start.
    EXPECT_EQ(log.Of("a"), (Events{"OnDisable", "OnEnable", "FixedUpdate", "Update", "LateUpdate", "EndOfFrame"}));
}

// Makes a child with its own recorder when it wakes, as a text outline makes its copies.
class ChildMaker : public Component {
public:
    explicit ChildMaker(EventLog& log) : m_log(&log) {}
    // The child is attached while its parent is still being woken, so the tree grows in the middle
    // of the activation.
    void Awake() override {
        GameObject& child = GameObject::Create("made");
        child.transform().SetParent(&transform(), false);
        child.AddComponent<Recorder>(*m_log);
    }

private:
    EventLog* m_log;
};

TEST(RuntimeLifecycle, AChildMadeWhileItsParentWakesIsEnabledOnce) {
    EventLog log;
    HeadlessRunner runner;
    GameObject& parent = GameObject::Create("parent");
    parent.SetActive(false);
    parent.AddComponent<ChildMaker>(log);
    parent.SetActive(true);
    // The child could be enabled twice, once when its recorder is added and once when the
    // activation goes through the parent's children. A second OnEnable in the log would show that.
    EXPECT_EQ(log.Of("made"), (Events{"Awake", "OnEnable"}));
}

TEST(RuntimeLifecycle, AppEventsReachActiveEnabledComponentsEvenWhenTheyAddComponents) {
    // Saving on pause may attach helpers; the event loop must survive its object's list growing.
    EventLog log;
    HeadlessRunner runner;
    int pauses = 0;
    struct Adder : Component {
        EventLog* log;
        int* pauses;
        Adder(EventLog& l, int& p) : log(&l), pauses(&p) {}
        void OnApplicationPause(bool paused) override {
            if (!paused) return;
            ++*pauses;
            // Each call adds 16 components to the very object whose components are being told of
            // the pause, so the list may move in memory during the loop.
            for (int i = 0; i < 16; ++i) gameObject().AddComponent<Recorder>(*log);
        }
    };
    GameObject& active = GameObject::Create("active");
    active.AddComponent<Adder>(log, pauses);
    // The second adder must still be reached after the first one has made the list grow.
    active.AddComponent<Adder>(log, pauses);
    GameObject& inactive = GameObject::Create("inactive");
    inactive.AddComponent<Adder>(log, pauses);
    inactive.SetActive(false);
    GameObject& disabled = GameObject::Create("disabled");
    // Here the object is active and only the component is off, which separates the two reasons for
    // being passed over.
    disabled.AddComponent<Adder>(log, pauses).SetEnabled(false);
    runner.Step(kFrame);

    runner.runtime().SendApplicationPause(true);
    EXPECT_EQ(pauses, 2) << "only the two on the active object";
    // Two adders with 16 recorders each make 32, so neither ran twice.
    EXPECT_EQ(active.GetComponents<Recorder>().size(), 32u);
}

TEST(RuntimeObjects, ComponentsAddedWhileTheirObjectIsTornDownDoNotBreakTheTeardown) {
    // Adds components to its object from OnDestroy, while that object's component list is being
    // taken down. The count lives in the test, so it can be read after the component is gone.
    struct Mourner : Component {
        int* destroyed;
        explicit Mourner(int& count) : destroyed(&count) {}
        void OnDestroy() override {
            ++*destroyed;
            for (int i = 0; i < 16; ++i) gameObject().AddComponent<Holder>();
            gameObject().AddComponent<Spinner>();
        }
    };
    HeadlessRunner runner;
    int destroyed = 0;
    GameObject& object = GameObject::Create("mourned");
    object.AddComponent<Mourner>(destroyed);
    // With two of them, the teardown has to go on to the second after the first has changed the
    // list.
    object.AddComponent<Mourner>(destroyed);
    runner.Step(kFrame);
    Destroy(&object);
    runner.Step(kFrame);
    runner.Step(kFrame);  // nothing of the late additions may linger in the frame's lists
    // Each handler must run exactly once; a count other than 2 means the growing list made the
    // teardown skip or repeat one.
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(GameObject::Find("mourned"), nullptr);
}

TEST(RuntimeObjects, AnObjectDestroyedByAnotherOnesDestroyHandlerIsTornDownToo) {
    struct Taker : Component {
        Ref<GameObject> companion;
        // This asks for another destroy while the teardown at the end of the frame is already
        // under way.
        void OnDestroy() override { Destroy(companion.get()); }
    };
    EventLog log;  // outlives the runner, which logs the last destroys
    HeadlessRunner runner;
    GameObject& owner = GameObject::Create("owner");
    GameObject& companion = GameObject::Create("companion");
    Ref<Recorder> recorder = &companion.AddComponent<Recorder>(log);
    owner.AddComponent<Taker>().companion = &companion;
    runner.Step(kFrame);
    Destroy(&owner);
    runner.Step(kFrame);
    // One frame is enough for both: the companion goes in the same frame as its owner, not in the
    // next.
    EXPECT_FALSE(recorder);
    ASSERT_FALSE(log.Of("companion").empty());
    EXPECT_EQ(log.Of("companion").back(), "OnDestroy") << "its own handlers ran before it went";
    runner.Step(kFrame);
    EXPECT_EQ(GameObject::Find("companion"), nullptr);
}

TEST(RuntimeObjects, ActivityInHierarchyFollowsEverySwitchAndNewParent) {
    // Works out the expected answer the slow way: an object is active in the hierarchy only if it
    // and every ancestor are switched on. Nothing is remembered between calls, so it can judge the
    // runtime's own answer.
    auto walked = [](const GameObject& object) {
        for (const Transform* t = &object.transform(); t; t = t->parent())
            if (!t->gameObject().activeSelf()) return false;
        return true;
    };
    HeadlessRunner runner;
    std::vector<GameObject*> objects;
    for (int i = 0; i < 12; ++i) objects.push_back(&GameObject::Create("node" + std::to_string(i)));
    std::mt19937 random(31);
    for (int step = 0; step < 2000; ++step) {
        GameObject& object = *objects[random() % objects.size()];
        switch (random() % 3) {
            case 0: object.SetActive(!object.activeSelf()); break;
            // The picked parent can be the object itself or one of its descendants. The walk above
            // ends only as long as the parent chains stay free of loops.
            case 1: object.transform().SetParent(&objects[random() % objects.size()]->transform(), random() % 2 == 0); break;
            default: object.transform().SetParent(nullptr); break;
        }
        // All twelve are checked after each step, since one switch or new parent can change the
        // answer for a whole subtree.
        for (const GameObject* each : objects) ASSERT_EQ(each->activeInHierarchy(), walked(*each)) << "step " << step;
    }
}

namespace {
// Wakes another component from its own update, once asked: enables it or resumes its per-frame calls.
class Waker : public Recorder {
public:
    using Recorder::Recorder;
    Component* sleeper = nullptr;
    bool resume = false;
    bool due = false;
    void Update() override {
        // The waker logs its own Update before it wakes the sleeper, so in the log its name comes
        // before whatever the waking sets off.
        Recorder::Update();
        // Clears the request as it reads it, so the sleeper is woken once and later frames show
        // only its normal calls.
        if (!std::exchange(due, false)) return;
        if (resume) sleeper->ResumeFrameCalls();
        else sleeper->SetEnabled(true);
    }
};

// The objects whose updates the log shows, in the order of the frame.
Events Updaters(const EventLog& log) {
    Events updaters;
    // The dot matters: waker.Update matches and loses its last 7 characters, while
    // waker.LateUpdate and waker.FixedUpdate do not end in .Update.
    for (const std::string& event : log.events)
        if (event.ends_with(".Update")) updaters.push_back(event.substr(0, event.size() - 7));
    return updaters;
}
}  // namespace

// An idle component (disabled, or with its frame calls paused) leaves the frame's lists; woken, it is
// called in its old place: in the same frame when its waker comes before it, from the next when after.
TEST(RuntimeLifecycle, AComponentWokenAfterIdleFramesIsCalledInItsOldPlace) {
    struct Case {
        bool resume;
        bool wakerFirst;
        Events sleeperWhenWoken;
    };
    // Enabling adds an OnEnable that resuming does not. With the waker last, the sleeper's turn to
    // update has already passed, so it joins at LateUpdate. FixedUpdate is missing from all four,
    // as the fixed step runs before the waker's Update.
    const Case cases[] = {
        {false, true, {"OnEnable", "Update", "LateUpdate", "EndOfFrame"}},
        {false, false, {"OnEnable", "LateUpdate", "EndOfFrame"}},
        {true, true, {"Update", "LateUpdate", "EndOfFrame"}},
        {true, false, {"LateUpdate", "EndOfFrame"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.resume ? "resumed" : "enabled") + (c.wakerFirst ? ", waker first" : ", waker last"));
        EventLog log;
        HeadlessRunner runner;
        GameObject::Create("before").AddComponent<Recorder>(log);
        // Components keep the order in which they were added.
        GameObject& wakerObject = GameObject::Create("waker");
        GameObject& sleeperObject = GameObject::Create("sleeper");
        // Both objects already exist in the same order in every case, so only the order of adding
        // the two components decides which is called first.
        Waker* waker = c.wakerFirst ? &wakerObject.AddComponent<Waker>(log) : nullptr;
        Recorder& sleeper = sleeperObject.AddComponent<Recorder>(log);
        if (!waker) waker = &wakerObject.AddComponent<Waker>(log);
        GameObject::Create("after").AddComponent<Recorder>(log);
        waker->sleeper = &sleeper;
        waker->resume = c.resume;
        // Gets every Start out of the way, so the woken sleeper's calls contain none.
        runner.Step(kFrame);

        if (c.resume) sleeper.PauseFrameCalls();
        else sleeper.SetEnabled(false);
        // Cleared after the switch, so an OnDisable from disabling does not count against the
        // empty log expected below.
        log.events.clear();
        // Whole frames must pass while the sleeper is idle, so that it has really left the frame's
        // lists before it is woken.
        runner.Step(kFrame);
        runner.Step(kFrame);
        EXPECT_TRUE(log.Of("sleeper").empty());

        log.events.clear();
        waker->due = true;
        runner.Step(kFrame);
        EXPECT_EQ(log.Of("sleeper"), c.sleeperWhenWoken);
        const Events inOrder = c.wakerFirst ? Events{"before", "waker", "sleeper", "after"}
                                            : Events{"before", "sleeper", "waker", "after"};
        Events wokenFrame = inOrder;
        // With the waker last, the sleeper misses the update round of the waking frame but is back
        // in the next one.
        if (!c.wakerFirst) std::erase(wokenFrame, "sleeper");
        EXPECT_EQ(Updaters(log), wokenFrame);

        log.events.clear();
        runner.Step(kFrame);
        // The sleeper must stand between its old neighbours. Had it been put back at the end of
        // the list, the first case would read before, waker, after, sleeper.
        EXPECT_EQ(Updaters(log), inOrder);
    }
}
