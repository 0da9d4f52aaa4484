/*
 * Checks the arm model: what its template contains, which states its swing layer has, and how
 * swings behave over time. The timed tests build a LiveArm, which loads a scene with the template
 * in it and adds a SwingLog to the same object to collect animation events. A test then plays a
 * state on the swing layer, runs frames of fixed length, and reads the logged events and the arm's
 * pitch. Game time comes from the shared Time clock, so event times are compared with a start time
 * taken just before Play.
 */
#include <gtest/gtest.h>

#include "content/ArmModel.h"
#include "platform/animation/AnimationEventReceiver.h"
#include "platform/animation/Animator.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/time/Time.h"

namespace Cubrix {
namespace {

constexpr float kFrame = 0.02f;

// Stands in for the hand's receiver: notes each event with the game time it arrived.
class SwingLog : public Component, public AnimationEventReceiver {
public:
    // Pairs of event name and arrival time, in the order the events came.
    std::vector<std::pair<std::string, float>> events;
    void OnAnimationEvent(const std::string& name) override { events.emplace_back(name, Time::time()); }
};

// A running scene with one arm in it. The pointers are null until LoadScene runs the callback, and
// they point to objects of the scene, not of this struct. The callback captures this, so a LiveArm
// has to stay where it was built.
struct LiveArm {
    HeadlessRunner runner;
    GameObject* arm = nullptr;
    Animator* animator = nullptr;
    SwingLog* log = nullptr;

    LiveArm() {
        runner.RegisterScene(1, [this] {
            arm = &Instantiate(ArmModel::CreateTemplate(nullptr));
            animator = arm->GetComponent<Animator>();
            // The log sits on the object that has the Animator, where its events are delivered.
            log = &arm->AddComponent<SwingLog>();
        });
        runner.LoadScene(1);
        // One frame passes before a test starts, so the rest pose and the start time are read from
        // a scene that is already running.
        runner.Step(kFrame);
    }
    // In (-180, 180], so a pitch just above the horizon reads as negative.
    float ArmPitch() const {
        // The angle is brought into the signed range so that pitches can be compared with plain
        // arithmetic: 350 becomes -10, and a swing from -10 to 20 counts as a rise of 30.
        const float x = arm->transform().Find("Arm")->localEulerAngles().x;
        return x > 180.0f ? x - 360.0f : x;
    }
};

TEST(ArmModel, TemplateHasTheDrawnArmAndTheItemSlot) {
    HeadlessRunner runner;
    runner.RegisterScene(1, [] {
        GameObject& root = ArmModel::CreateTemplate(nullptr);
        ASSERT_NE(root.GetComponent<Animator>(), nullptr);
        EXPECT_EQ(root.GetComponent<Animator>()->controller, ArmModel::Controller());
        Transform* arm = root.transform().Find("Arm");
        ASSERT_NE(arm, nullptr);
        ASSERT_NE(arm->gameObject().GetComponent<MeshFilter>(), nullptr);
        EXPECT_GT(arm->gameObject().GetComponent<MeshFilter>()->mesh->vertices.size(), 0u);
        EXPECT_NE(arm->gameObject().GetComponent<MeshRenderer>(), nullptr);
        // The path names a child of "Arm", so the slot and whatever it holds move with the swing.
        Transform* slot = root.transform().Find("Arm/InventoryPoint");
        ASSERT_NE(slot, nullptr);
        EXPECT_LT(slot->localScale().x, 1.0f) << "a held block must be hand-sized";
    });
    runner.LoadScene(1);
}

TEST(ArmModel, SwingLayerHasThePlayerStatesAndRestsInIdle) {
    const auto controller = ArmModel::Controller();
    // Guards the index below, since reading a layer that is not there would be undefined.
    ASSERT_GT(controller->layers.size(), static_cast<size_t>(ArmModel::SwingLayer));
    const AnimatorLayer& layer = controller->layers[ArmModel::SwingLayer];
    std::vector<std::string> names;
    for (const AnimatorState& state : layer.states) names.push_back(state.name);
    // The whole list is compared, so a renamed, added or reordered state fails here. The names
    // matter because Play picks a state by its name.
    EXPECT_EQ(names, (std::vector<std::string>{"FPS_Idle", "AddBlock", "RemoveBlock", "Attack"}));
    EXPECT_EQ(layer.defaultState, "FPS_Idle");

    LiveArm live;
    EXPECT_EQ(live.animator->GetCurrentAnimatorStateInfo(ArmModel::SwingLayer).name, "FPS_Idle");
}

// Holding a button keeps the swing looping; each pass fires its event once, at the pass's start.
TEST(ArmModel, HeldSwingsFireTheirEventOncePerPass) {
    // A null event means the state must stay silent however long it is held.
    struct Case {
        const char* state;
        const char* event;
        float length;
    };
    const Case cases[] = {{"AddBlock", "AddBlock", ArmModel::AddSwingLength},
                          {"RemoveBlock", "RemoveBlock", ArmModel::RemoveSwingLength},
                          {"Attack", nullptr, ArmModel::AttackSwingLength},
                          {"FPS_Idle", nullptr, 2.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        // A new arm for each case, so the log starts empty and no earlier swing is still playing.
        LiveArm live;
        const float start = Time::time();
        live.animator->Play(c.state, ArmModel::SwingLayer);
        live.runner.RunFrames(60, kFrame);  // 1.2 s held
        if (!c.event) {
            EXPECT_TRUE(live.log->events.empty());
            continue;
        }
        // Counts the passes that begin within 1.2 s. A length of 0.5 gives 2.4 - 0.01, cut to 2,
        // plus 1, so 3 passes, at 0, 0.5 and 1.0. The 0.01 matters when the length divides the
        // time evenly: 0.4 gives 3 - 0.01, cut to 2, plus 1, which leaves out the pass that would
        // start exactly at the end.
        const int passes = static_cast<int>(1.2f / c.length - 0.01f) + 1;
        ASSERT_EQ(live.log->events.size(), static_cast<size_t>(passes));
        for (int i = 0; i < passes; ++i) {
            EXPECT_EQ(live.log->events[static_cast<size_t>(i)].first, c.event);
            // An event can only arrive on a frame, so pass i may be noted anywhere from its exact
            // start to two frames (0.04 s) after it. The extra 1e-4 absorbs float rounding.
            EXPECT_NEAR(live.log->events[static_cast<size_t>(i)].second - start, kFrame + i * c.length, kFrame + 1e-4f);
        }
    }
}

TEST(ArmModel, ATapActsOnceAndReleaseReturnsTheArmToRest) {
    LiveArm live;
    const float rest = live.ArmPitch();
    live.animator->Play("RemoveBlock", ArmModel::SwingLayer);
    live.runner.Step(kFrame);
    // One frame is enough for the event, so even the shortest tap acts.
    ASSERT_EQ(live.log->events.size(), 1u);
    // Together with the first step this is 0.1 s into the swing, when the arm has to be clearly
    // away from its rest pitch.
    live.runner.RunFrames(4, kFrame);
    EXPECT_GT(live.ArmPitch(), rest + 10.0f) << "the swing pitches the arm down";

    live.animator->Play("FPS_Idle", ArmModel::SwingLayer);
    // 0.6 s leaves time to return to rest. The event count is read again afterwards to show that
    // the released swing does not fire a second time.
    live.runner.RunFrames(30, kFrame);
    EXPECT_EQ(live.log->events.size(), 1u);
    EXPECT_NEAR(live.ArmPitch(), rest, 0.01f);
}

}  // namespace
}  // namespace Cubrix
