#include <gtest/gtest.h>

#include "PhysicsScene.h"
#include "platform/core/Layers.h"
#include "platform/physics/Kinematic.h"

namespace Cubrix::test {
namespace {

constexpr float kStep = 0.02f;  // one frame is one fixed step

// last is the other collider of the latest event of any of the three kinds, so after an exit it
// names the one that left.
struct Counts {
    int enter = 0, stay = 0, exit = 0;
    Collider* last = nullptr;
};

// Counts into a record the test owns, so the counts outlive the object.
struct TriggerCounter : Component {
    explicit TriggerCounter(Counts& into) : counts(&into) {}
    Counts* counts;
    void OnTriggerEnter(Collider& other) override { ++counts->enter, counts->last = &other; }
    void OnTriggerStay(Collider& other) override { ++counts->stay, counts->last = &other; }
    void OnTriggerExit(Collider& other) override { ++counts->exit, counts->last = &other; }
};

struct TriggerTest : ::testing::Test {
    void SetUp() override {
        TriangleSoup soup;
        soup.AddFloor(8);
        AddMeshObject("Floor", soup);
        trigger = &AddBox("Ladder", {3, 1, 0.5f}, {1, 2, 1});
        trigger->isTrigger = true;
        trigger->gameObject().AddComponent<TriggerCounter>(triggerCounts);
    }

    // Walks the mover 0.05 along +x per fixed step.
    void Walk(CharacterController& mover, int steps) {
        for (int i = 0; i < steps; ++i) {
            runner.Step(kStep);
            mover.Move({0.05f, -0.01f, 0});
        }
    }
    HeadlessRunner runner;
    BoxCollider* trigger = nullptr;
    Counts triggerCounts;
    Counts* atTrigger = &triggerCounts;
    Counts moverCounts;
    Counts boxCounts;
};

TEST_F(TriggerTest, MoverWalkingThroughGetsEnterStayExitOnBothSides) {
    CharacterController& mover = AddMover({0.0f, 0.02f, 0.5f});
    mover.gameObject().AddComponent<TriggerCounter>(moverCounts);
    Counts& atMover = moverCounts;
    Walk(mover, 140);  // x 0 to 7: inside while the capsule overlaps x 2.5..3.5

    EXPECT_GT(mover.transform().position().x, 6.5f);  // a trigger does not block
    // Both sides must agree. The overlap of 1.6 is the trigger's width of 1 plus the capsule's
    // width, giving 1.6 / 0.05 = 32 steps, one of which is the enter. The tolerance of 2 absorbs
    // where the steps fall at the edges.
    for (Counts* counter : {atTrigger, &atMover}) {
        EXPECT_EQ(counter->enter, 1);
        EXPECT_EQ(counter->exit, 1);
        // 1.6 units of overlap at 0.05 per step, less the entering step.
        EXPECT_NEAR(counter->stay, 31, 2);
    }
    EXPECT_EQ(atTrigger->last, &mover);
    EXPECT_EQ(atMover.last, trigger);
}

TEST_F(TriggerTest, StillCollidersGetNoEventsUntilOneIsMarkedMoving) {
    BoxCollider& box = AddBox("Coin", {3, 1, 0.5f}, {0.5f, 0.5f, 0.5f});
    box.gameObject().AddComponent<TriggerCounter>(boxCounts);
    Counts& atBox = boxCounts;
    runner.RunFrames(5, kStep);
    // The coin lies wholly inside the trigger, yet neither side hears of it while both count as
    // still.
    EXPECT_EQ(atBox.enter + atTrigger->enter, 0);

    // Marking one of the two is enough for both to get events, and the overlap that already
    // existed is reported as a fresh enter.
    box.gameObject().AddComponent<Kinematic>();
    runner.RunFrames(5, kStep);
    EXPECT_EQ(atBox.enter, 1);
    EXPECT_EQ(atTrigger->enter, 1);
    // Five frames hold one enter and up to four stays; asking for three leaves one frame of slack.
    EXPECT_GE(atTrigger->stay, 3);
    box.transform().SetPosition({6, 1, 0.5f});
    runner.RunFrames(2, kStep);
    EXPECT_EQ(atBox.exit, 1);
    EXPECT_EQ(atTrigger->exit, 1);
}

TEST_F(TriggerTest, AKinematicParentMarksItsChildrenMovingUntilItGoes) {
    BoxCollider& box = AddBox("Coin", {3, 1, 0.5f}, {0.5f, 0.5f, 0.5f});
    GameObject& holder = GameObject::Create("Holder");
    box.transform().SetParent(&holder.transform());
    Kinematic& kinematic = holder.AddComponent<Kinematic>();
    runner.RunFrames(5, kStep);
    EXPECT_EQ(atTrigger->enter, 1);
    Destroy(&kinematic);
    runner.RunFrames(2, kStep);
    EXPECT_EQ(atTrigger->exit, 1);
}

// The mover starts inside the trigger with the same position and step count that give one enter in
// the removal tests, so zero here comes from the ignored layer pair.
TEST_F(TriggerTest, IgnoredLayersGetNoEvents) {
    Layers::IgnoreCollision(0, 7);
    trigger->gameObject().SetLayer(7);
    CharacterController& mover = AddMover({3.0f, 0.02f, 0.5f});
    Walk(mover, 3);
    EXPECT_EQ(atTrigger->enter, 0);
}

// A trigger that moves meets what stands still, triggers too; both sides of each pair hear of it.
TEST_F(TriggerTest, AMovingTriggerMeetsStillCollidersAndStillTriggers) {
    BoxCollider& coin = AddBox("Coin", {6, 1, 0.5f}, {0.5f, 0.5f, 0.5f});
    coin.isTrigger = true;
    coin.gameObject().AddComponent<Kinematic>();
    Counts coinCounts;
    coin.gameObject().AddComponent<TriggerCounter>(coinCounts);
    BoxCollider& post = AddBox("Post", {3.2f, 1, 0.5f}, {0.5f, 2, 0.5f});
    post.gameObject().AddComponent<TriggerCounter>(boxCounts);
    runner.RunFrames(3, kStep);
    EXPECT_EQ(coinCounts.enter + atTrigger->enter + boxCounts.enter, 0);

    coin.transform().SetPosition({3.1f, 1, 0.5f});
    runner.RunFrames(3, kStep);
    EXPECT_EQ(coinCounts.enter, 2);  // the ladder and the post
    EXPECT_EQ(atTrigger->enter, 1);
    EXPECT_EQ(boxCounts.enter, 1);
    EXPECT_EQ(boxCounts.last, &coin);
}

// A still trigger whose size is changed in place reaches a mover standing beside it at the next step.
TEST_F(TriggerTest, AStillTriggerGrownInPlaceTouchesTheMoverItNowReaches) {
    CharacterController& mover = AddMover({0.5f, 0.02f, 0.5f});
    runner.RunFrames(3, kStep);
    ASSERT_EQ(atTrigger->enter, 0);
    trigger->SetSize({6, 2, 1});
    runner.RunFrames(2, kStep);
    EXPECT_EQ(atTrigger->enter, 1);
    EXPECT_EQ(atTrigger->last, &mover);
}

struct RemovalCase {
    const char* name;
    // A plain function pointer suffices because the lambdas below capture nothing.
    void (*remove)(BoxCollider& trigger);
};

// TriggerTest is already a gtest fixture, so only the parameter interface is added; deriving from
// TestWithParam would bring in a second Test base.
class TriggerRemovalTest : public TriggerTest, public ::testing::WithParamInterface<RemovalCase> {};

// A ladder block removed under the player must end the contact, or the player would climb forever.
TEST_P(TriggerRemovalTest, ContactEndsWhenTheTriggerGoes) {
    CharacterController& mover = AddMover({3.0f, 0.02f, 0.5f});
    mover.gameObject().AddComponent<TriggerCounter>(moverCounts);
    Counts& atMover = moverCounts;
    Walk(mover, 3);
    // Without a contact to begin with, the exit counts below would prove nothing.
    ASSERT_EQ(atMover.enter, 1);
    GetParam().remove(*trigger);
    // The mover stands still at about x 3.15, inside the trigger's 2.5 to 3.5, so an exit can come
    // only from the removal. Even a destroyed trigger must get its own exit event.
    runner.RunFrames(3, kStep);
    EXPECT_EQ(atMover.exit, 1);
    EXPECT_EQ(atTrigger->exit, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, TriggerRemovalTest,
    ::testing::Values(RemovalCase{"Disabled", [](BoxCollider& box) { box.SetEnabled(false); }},
                      RemovalCase{"Deactivated", [](BoxCollider& box) { box.gameObject().SetActive(false); }},
                      RemovalCase{"Destroyed", [](BoxCollider& box) { Destroy(&box.gameObject()); }},
                      RemovalCase{"NoLongerTrigger", [](BoxCollider& box) { box.isTrigger = false; }}),
    [](const auto& removal) { return std::string(removal.param.name); });

}  // namespace
}  // namespace Cubrix::test
