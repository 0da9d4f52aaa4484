// Coin pickups: the value drawn when a coin is created, and who may collect it.
#include "environment/CoinController.h"

#include <set>

#include <gtest/gtest.h>

#include "environment/CoinLinks.h"
#include "physics/PhysicsScene.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"

namespace Cubrix {
namespace {

constexpr float kStep = 0.02f;  // one frame is one fixed step

// The range is set on the template before any copy is made, because each copy draws its value when
// it is created.
GameObject& CoinTemplate(glm::vec2 range) {
    GameObject& coin = GameObject::CreateTemplate("Coin");
    SphereCollider& trigger = coin.AddComponent<SphereCollider>();
    trigger.isTrigger = true;
    trigger.SetCenter({0.0f, 0.5f, 0.0f});
    coin.AddComponent<CoinController>().m_valueRange = range;
    return coin;
}

// Compares addresses and never follows the given pointer, so it may be asked about an object that
// is already destroyed.
bool Alive(GameObject* object) {
    for (GameObject* live : Runtime::Current().LiveObjects())
        if (live == object) return true;
    return false;
}

TEST(CoinController, ValuesComeFromTheRangeWithoutItsTop) {
    struct Case {
        glm::vec2 range;
        std::set<int> values;
    };
    // Both bounds lose their fraction, then the top is left out: {2.9, 4.7} becomes 2 to 4 and
    // gives 2 or 3. When both bounds truncate to the same number, as in {5.0, 5.9}, that number is
    // the value.
    const Case cases[] = {
        {{1.0f, 4.0f}, {1, 2, 3}},
        {{2.9f, 4.7f}, {2, 3}},  // bounds truncated first
        {{5.0f, 5.0f}, {5}},
        {{5.0f, 5.9f}, {5}},
    };
    HeadlessRunner runner;
    Random::InitState(3);
    for (const Case& c : cases) {
        GameObject& templ = CoinTemplate(c.range);
        std::set<int> seen;
        // With at most three possible values, 200 draws practically cannot miss one, and the fixed
        // seed makes the outcome repeatable.
        for (int i = 0; i < 200; ++i) seen.insert(Instantiate(templ).GetComponent<CoinController>()->m_coinValue);
        EXPECT_EQ(seen, c.values) << c.range.x << ".." << c.range.y;
    }
}

class CoinPickupTest : public ::testing::Test {
protected:
    CoinPickupTest() {
        // Both callbacks record into this fixture. They hold its address, so the destructor has to
        // unlink them before it is gone.
        CoinLinks::updateCoins = [this](int value, bool showEffect) { paid.push_back({value, showEffect}); };
        CoinLinks::countCollectedCoins = [this](int value) { counted += value; };
        test::TriangleSoup floor;
        floor.AddFloor(6);
        test::AddMeshObject("Floor", floor);
        // Equal bounds pin the value to 3, which the tests below can then expect exactly.
        coin = &Instantiate(CoinTemplate({3.0f, 3.0f}));
        coin->transform().SetPosition({2.0f, 0.0f, 0.5f});
    }
    ~CoinPickupTest() override { CoinLinks::Reset(); }

    // Walks the mover 0.05 along +x per fixed step, through the coin at x = 2.
    void WalkThrough(CharacterController& mover) {
        // 80 steps of 0.05 lead from x = 0 to x = 4, well past the coin on the far side.
        for (int i = 0; i < 80; ++i) {
            runner.Step(kStep);
            // The small downward part keeps the mover on the floor, above which it starts by 0.02.
            mover.Move({0.05f, -0.01f, 0.0f});
        }
    }

    HeadlessRunner runner;
    GameObject* coin = nullptr;
    std::vector<std::pair<int, bool>> paid;
    int counted = 0;
};

TEST_F(CoinPickupTest, ThePlayerCollectsTheCoinOnce) {
    CharacterController& player = test::AddMover({0.0f, 0.02f, 0.5f});
    // The tag is the only difference from the creature in the next test, so it alone decides who
    // may collect.
    player.gameObject().SetTag("Player");
    WalkThrough(player);
    // A single entry also proves that walking on through the trigger does not pay twice.
    EXPECT_EQ(paid, (std::vector<std::pair<int, bool>>{{3, true}})) << "paid with the shop's coin effect";
    EXPECT_EQ(counted, 3) << "towards the collected-coins achievements";
    EXPECT_FALSE(Alive(coin));
}

TEST_F(CoinPickupTest, ACreatureWalkingThroughLeavesTheCoin) {
    CharacterController& creature = test::AddMover({0.0f, 0.02f, 0.5f});
    WalkThrough(creature);
    EXPECT_TRUE(paid.empty());
    EXPECT_TRUE(Alive(coin));
}

TEST_F(CoinPickupTest, WithoutAShopTheCoinIsStillTaken) {
    // Clears the callbacks set by the fixture, so the pickup has to cope with both links being
    // empty.
    CoinLinks::Reset();
    CharacterController& player = test::AddMover({0.0f, 0.02f, 0.5f});
    player.gameObject().SetTag("Player");
    WalkThrough(player);
    EXPECT_FALSE(Alive(coin));
}

}  // namespace
}  // namespace Cubrix
