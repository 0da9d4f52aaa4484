/*
 * Plays a small two-layer controller on an arm and its hand, and checks states, poses and events
 * after exact numbers of frames. The fixture puts the animator and an event log on the same
 * object, so the log receives the events of the clips. A test sets triggers or plays a state by
 * name and then runs frames, because triggers are acted on only when a frame runs.
 */
#include "platform/animation/Animator.h"

#include <gtest/gtest.h>

#include "platform/animation/AnimationEventReceiver.h"
#include "platform/animation/ColorTarget.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/core/Log.h"
#include "platform/time/Time.h"

namespace Cubrix {
namespace {

constexpr float kFrame = 0.125f;

// Notes the frame of every event it receives.
class EventLog : public Component, public AnimationEventReceiver {
public:
    std::vector<std::pair<std::string, int>> events;
    void OnAnimationEvent(const std::string& name) override { events.emplace_back(name, Time::frameCount()); }
    std::vector<int> FramesOf(const std::string& name) const {
        std::vector<int> frames;
        for (const auto& [event, frame] : events)
            if (event == name) frames.push_back(frame);
        return frames;
    }
};

// The animator reaches a colour through the ColorTarget interface, so this bare component can
// stand in for any coloured one.
class Tint : public Component, public ColorTarget {
public:
    glm::vec4 color{1.0f};
    glm::vec4 GetColor() const override { return color; }
    void SetColor(glm::vec4 c) override { color = c; }
};

std::shared_ptr<AnimationClip> Clip(std::string name, bool loop, std::vector<AnimationTrack> tracks,
                                    std::vector<AnimationEvent> events = {}) {
    return std::make_shared<AnimationClip>(AnimationClip{std::move(name), loop, std::move(tracks), std::move(events)});
}

// The first-person arm on layer 1 over an empty base layer, and a creature's idle and move.
std::shared_ptr<AnimatorController> ArmAndCreature() {
    auto controller = std::make_shared<AnimatorController>();
    controller->parameters = {{"TR_Move", ParameterType::Trigger},
                              {"TR_Idle", ParameterType::Trigger},
                              {"Index_Idle", ParameterType::Int},
                              {"Grounded", ParameterType::Bool, 1}};
    // The hand moves from 0 to 1 in one second, so its x position equals the playhead within the
    // loop.
    auto idle = Clip("FPS_Idle", true, {{"Hand", TrackProperty::Position, {AnimationCurve::Linear(0, 0, 1, 1)}}},
                     {{0.0f, "Breathe"}, {0.5f, "Half"}});
    auto swing = Clip("AddBlock", false,
                      {{"Hand", TrackProperty::Rotation, {AnimationCurve::Linear(0, 0, 0.5f, 90)}}},
                      {{0.25f, "AddBlock"}});
    // The base states have no clip: this layer only changes state and leaves the pose to the arm
    // layer.
    AnimatorLayer base{"Base", {{"Idle", nullptr}, {"Move", nullptr}}, "Idle", {}};
    // Going to Move needs the trigger and Grounded together, and Grounded starts out true. Neither
    // transition has an exit time, so they need not wait for a clip to end.
    base.transitions = {{"Idle", "Move", {{"TR_Move"}, {"Grounded"}}, std::nullopt},
                        {"Move", "Idle", {{"TR_Idle"}}, std::nullopt}};
    AnimatorLayer arm{"Arm", {{"FPS_Idle", idle}, {"AddBlock", swing}}, "FPS_Idle", {}};
    // With no conditions, the exit time of 1.0 alone brings the arm back to idle once the swing
    // has played through.
    arm.transitions = {{"AddBlock", "FPS_Idle", {}, 1.0f}};
    controller->layers = {base, arm};
    return controller;
}

class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() : root(GameObject::Create("Arms")), hand(GameObject::Create("Hand")) {
        hand.transform().SetParent(&root.transform(), false);
        animator = &root.AddComponent<Animator>();
        animator->controller = ArmAndCreature();
        events = &root.AddComponent<EventLog>();
    }
    void Frames(int count) { runner.RunFrames(count, kFrame); }

    // Declared before the references, as members are initialised in this order and the game
    // objects have to be created while the runner exists.
    HeadlessRunner runner;
    GameObject& root;
    GameObject& hand;
    Animator* animator;
    EventLog* events;
};

TEST_F(AnimatorTest, PlaysEachLayersDefaultStateAndPosesChildren) {
    Frames(3);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    AnimatorStateInfo arm = animator->GetCurrentAnimatorStateInfo(1);
    EXPECT_TRUE(arm.IsName("FPS_Idle"));
    // Three frames of 0.125 s: the frame that enters the state already advances it.
    EXPECT_FLOAT_EQ(arm.normalizedTime, 0.375f);
    EXPECT_FLOAT_EQ(hand.transform().localPosition().x, 0.375f);
    Frames(7);  // 1.25 s: the loop wrapped
    EXPECT_FLOAT_EQ(hand.transform().localPosition().x, 0.25f);
}

TEST_F(AnimatorTest, TriggersCrossToAnotherStateAndAreUsedUp) {
    animator->SetTrigger("TR_Move");
    Frames(1);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Move"));
    animator->SetTrigger("TR_Idle");
    Frames(1);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    Frames(1);  // TR_Move was used up: no second move
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));

    animator->SetBool("Grounded", false);  // every condition must hold
    animator->SetTrigger("TR_Move");
    Frames(2);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    animator->SetBool("Grounded", true);  // the waiting trigger fires now
    Frames(1);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Move"));
    animator->SetInteger("Index_Idle", 2);
    EXPECT_EQ(animator->GetInteger("Index_Idle"), 2);
}

TEST_F(AnimatorTest, LoopingEventsFireOncePerPassAtTheFrameTheyAreReached) {
    Frames(20);  // 2.5 s of a 1 s loop
    // The playhead reaches 0 on entering, and again at 1.0 and 2.0 (frames 8 and 16).
    EXPECT_EQ(events->FramesOf("Breathe"), (std::vector<int>{1, 8, 16}));
    EXPECT_EQ(events->FramesOf("Half"), (std::vector<int>{4, 12, 20}));
}

TEST_F(AnimatorTest, SwingFiresItsEventOnceThenReturnsToIdleAtItsEnd) {
    Frames(1);
    events->events.clear();
    animator->Play("AddBlock", 1);
    // Frames 2, 3 and 4 take the swing to 0.125, 0.25 and 0.375 s, so its event falls on frame 3.
    // The rotation is then 0.375 / 0.5 × 90 = 67.5 degrees.
    Frames(3);
    EXPECT_EQ(events->FramesOf("AddBlock"), (std::vector<int>{3}));  // 0.25 s in
    EXPECT_NEAR(hand.transform().localEulerAngles().x, 67.5f, 1e-3f);
    Frames(1);  // the clip's end
    // The frame that reaches the end still belongs to the swing, so its last pose is shown; the
    // transition follows one frame later.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(1).IsName("AddBlock"));
    Frames(1);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(1).IsName("FPS_Idle"));
    EXPECT_EQ(events->FramesOf("AddBlock").size(), 1u);

    animator->Play("AddBlock", 1);  // pressing again swings again
    // Two frames reach 0.25 s again. The log was not cleared, so it now holds the events of both
    // swings.
    Frames(2);
    EXPECT_EQ(events->FramesOf("AddBlock").size(), 2u);
}

TEST_F(AnimatorTest, ColourAndActiveTracksReachTheirTargets) {
    GameObject& icon = GameObject::Create("Icon");
    icon.transform().SetParent(&hand.transform(), false);
    Tint& tint = icon.AddComponent<Tint>();
    auto blink = std::make_shared<AnimatorController>();
    // The curve falls from 1 to 0 in half a second with flat ends. After two frames it stands at
    // 0.5, which still counts as active; after four it is 0 and the icon is switched off.
    AnimationCurve off({{0, 1, 0, 0}, {0.5f, 0, 0, 0}});
    auto clip = Clip("Blink", true,
                     {{"Hand/Icon", TrackProperty::Color, {{}, {}, {}, AnimationCurve::Linear(0, 1, 1, 0)}},
                      {"Hand/Icon", TrackProperty::Active, {off}}});
    blink->layers = {{"Base", {{"Idle", nullptr}, {"Blink", clip}}, "Idle", {}}};
    Animator& ui = GameObject::Create("Button").AddComponent<Animator>();
    ui.controller = blink;
    root.transform().SetParent(&ui.transform(), false);  // "Hand/Icon" under the button's "Arms"
    // Track paths start at the animator's own object, so the hand has to sit directly under the
    // button for Hand/Icon to be found.
    hand.transform().SetParent(&ui.transform(), false);
    ui.Play("Blink");
    Frames(2);
    EXPECT_FLOAT_EQ(tint.color.a, 0.75f);
    // An empty curve evaluates to 0, so an unkeyed channel has to be skipped; writing it would
    // turn red to 0.
    EXPECT_EQ(tint.color.r, 1.0f);  // unkeyed channels stay
    EXPECT_TRUE(icon.activeSelf());
    Frames(2);
    EXPECT_FALSE(icon.activeSelf());
}

TEST_F(AnimatorTest, UnknownStatesAndParametersAreReportedAndIgnored) {
    LogCapture log;
    animator->Play("Dance");
    // A parameter of another type is reported just like a missing one.
    animator->SetTrigger("Index_Idle");  // an int, not a trigger
    Frames(1);
    EXPECT_TRUE(log.Contains("Animator on Arms has no state \"Dance\""));
    EXPECT_TRUE(log.Contains("no parameter \"Index_Idle\""));
    // The refused calls leave the arm layer in its default state.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(1).IsName("FPS_Idle"));
}

}  // namespace
}  // namespace Cubrix
