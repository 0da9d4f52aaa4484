// The fortune wheel: the weighted sector, the eased turn that ends on it, its payout and the free
// spin's timer.
#include "rewards/FortuneWheelManager.h"

#include "RewardFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/prefs/ObscuredPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "state/PreferenceKeys.h"

namespace Cubrix {
namespace {

using std::chrono::minutes;

// Each test calls Wheel() first, since the weights, the spins and the label checks all go through
// the pointer it sets. The payments, requested videos and clock the tests read come from the base
// fixture.
class FortuneWheelTest : public test::RewardFixture {
protected:
    // Hangs all parts on the wheel before the first step, so its first frame already finds the
    // disc, the label and the buttons. The wait is in minutes: 60 shows as 01:00:00 in the timer
    // test.
    FortuneWheelManager& Wheel() {
        GameObject& root = GameObject::Create("Wheel");
        wheel = &root.AddComponent<FortuneWheelManager>();
        wheel->Circle = &GameObject::Create("Circle");
        wheel->m_textTime = &GameObject::Create("TextTime");
        wheel->m_textTime->AddComponent<Text>();
        for (Ref<GameObject>* button : {&wheel->m_btnSpin, &wheel->m_btnAdsSpin, &wheel->m_btnClose}) {
            *button = &GameObject::Create("Button");
            (*button)->AddComponent<Button>();
        }
        wheel->m_timeOut = 60;
        runner.Step(0.02f);
        return *wheel;
    }
    void AllWeightOn(int sector) {
        // With one sector left at a weight above zero the draw can only end there, so a test knows
        // the result without a seed.
        for (LootDropItem& row : wheel->Weights) row.probabilityWeight = 0.0f;
        wheel->Weights[static_cast<size_t>(sector)].probabilityWeight = 1.0f;
    }
    // Fixed steps of 0.02 s until the spin ends; the seconds it took.
    float SpinToTheEnd() {
        float seconds = 0.0f;
        // The ten seconds are a way out for a wheel that never stops. A normal spin of four
        // seconds takes about 200 steps, and the loop returns 0 if no spin is running.
        while (wheel->m_isStarted && seconds < 10.0f) {
            runner.Step(0.02f);
            seconds += 0.02f;
        }
        return seconds;
    }
    std::string TimeText() const { return wheel->m_textTime->GetComponent<Text>()->text; }
    // The line that announces the last spin's prize.
    std::string Announced() const { return "You won " + std::to_string(paid.back()) + " coins!\n"; }

    FortuneWheelManager* wheel = nullptr;
};

TEST_F(FortuneWheelTest, TheTurnEndsOnTheChosenSectorAndPaysIt) {
    struct Case {
        int sector;
        float finalAngle;
        float restingAngle;
        int coins;
    };
    // The final angle is ten full turns plus 30 degrees for each sector up to and including the
    // chosen one: sector 3 gives -(3600 + 4 * 30) = -3720. Less the full turns it rests at -120.
    // Sector 11 gives -3960, exactly eleven turns, so it rests at 0. The angle is absolute: the
    // second case starts from -30 and still ends on -3720.
    const Case cases[] = {{0, -3630, -30, 50}, {3, -3720, -120, 100}, {10, -3930, -330, 450}, {11, -3960, 0, 500}};
    Wheel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sector);
        paid.clear();
        AllWeightOn(c.sector);
        wheel->TurnWheel();
        EXPECT_FLOAT_EQ(wheel->_finalAngle, c.finalAngle);
        const float seconds = SpinToTheEnd();
        EXPECT_NEAR(seconds, 4.0f, 0.05f);
        EXPECT_FLOAT_EQ(wheel->discAngle(), c.finalAngle);
        EXPECT_FLOAT_EQ(wheel->_startAngle, c.restingAngle);
        EXPECT_EQ(paid, std::vector<int>{c.coins});
        // rfind with position 0 is a prefix test, as the free spin's countdown may follow the
        // prize line.
        EXPECT_EQ(TimeText().rfind("You won " + std::to_string(c.coins) + " coins!\n", 0), 0u) << TimeText();
        runner.RunFrames(30, 0.02f);  // the buttons come back after half a second
    }
}

TEST_F(FortuneWheelTest, TheTurnEasesInAndOut) {
    Wheel();
    AllWeightOn(0);
    wheel->TurnWheel();
    // With t = 0.25 the curve 6t^5 - 15t^4 + 10t^3 gives 0.00586 - 0.05859 + 0.15625 = 0.1035,
    // well under the quarter an even turn would have covered.
    runner.RunFrames(50, 0.02f);  // one second in: smootherstep(0.25)
    EXPECT_NEAR(wheel->discAngle() / -3630.0f, 0.103516f, 0.002f);
    runner.RunFrames(50, 0.02f);  // halfway in time is halfway in angle
    EXPECT_NEAR(wheel->discAngle() / -3630.0f, 0.5f, 0.002f);
    EXPECT_FALSE(wheel->m_btnSpin->GetComponent<Button>()->interactable()) << "no buttons while it turns";
    wheel->TurnWheel();  // a second press while turning does nothing
    SpinToTheEnd();
    // One payment shows that the second press neither started another spin nor paid twice.
    EXPECT_EQ(paid.size(), 1u);
    runner.RunFrames(30, 0.02f);
    EXPECT_TRUE(wheel->m_btnClose->GetComponent<Button>()->interactable());
}

TEST_F(FortuneWheelTest, SeededSpinsFollowTheWeights) {
    Wheel();
    for (LootDropItem& row : wheel->Weights) row.probabilityWeight = 0.0f;
    wheel->Weights[2].probabilityWeight = 3.0f;
    wheel->Weights[7].probabilityWeight = 1.0f;
    // The seed makes the 2000 draws the same on each run, so the tolerance below can't fail by
    // chance now and then.
    Random::InitState(5);
    int sector2 = 0, sector7 = 0;
    constexpr int kSpins = 2000;
    for (int i = 0; i < kSpins; ++i) {
        const int sector = FortuneWheelManager::GetPrediction(wheel->Weights);
        // A sector without weight must not come up even once, also not those lying between the two
        // weighted ones.
        ASSERT_TRUE(sector == 2 || sector == 7) << sector;
        (sector == 2 ? sector2 : sector7)++;
    }
    // Weights 3 and 1 give sector 2 a share of 3 / (3 + 1) = 0.75. The standard deviation over
    // 2000 draws is about 0.01, so 0.04 leaves wide room.
    EXPECT_NEAR(sector2 / double(kSpins), 0.75, 0.04);
}

// With a weight total of zero there is nothing to draw from; the spin still has to end on a
// sector, and sector 0 pays 50.
TEST_F(FortuneWheelTest, AllZeroWeightsLandOnTheFirstSector) {
    Wheel();
    for (LootDropItem& row : wheel->Weights) row.probabilityWeight = 0.0f;
    wheel->TurnWheel();
    SpinToTheEnd();
    EXPECT_EQ(paid, std::vector<int>{50});
}

TEST_F(FortuneWheelTest, PayoutsByRestingAngle) {
    // Only exact sector angles pay. An angle between two sectors, a positive one or a full turn of
    // -360 pays nothing, so the final angle must be reduced to its resting angle first: -3960 has
    // to arrive here as 0 to pay 500.
    const std::pair<int, int> cases[] = {{0, 500}, {-30, 50}, {-180, 200}, {-330, 450}, {-15, 0}, {30, 0}, {-360, 0}};
    for (auto [angle, coins] : cases) EXPECT_EQ(FortuneWheelManager::CoinsForAngle(angle), coins) << angle;
}

TEST_F(FortuneWheelTest, TheFreeSpinTimer) {
    Wheel();
    EXPECT_TRUE(wheel->m_btnSpin->activeSelf()) << "a fresh install has its free spin";
    EXPECT_FALSE(wheel->m_btnAdsSpin->activeSelf());

    wheel->TurnWheel();
    SpinToTheEnd();
    EXPECT_FALSE(wheel->m_btnSpin->activeSelf());
    EXPECT_TRUE(wheel->m_btnAdsSpin->activeSelf());
    EXPECT_EQ(TimeText(), Announced() + "Next Free Spin: 01:00:00");

    wheel->OnClickAdsSpin();
    EXPECT_EQ(videos, std::vector<RewardZone>{RewardZone::WheelOfFortune});
    // Without a restart 40 minutes would be left after the second spin, so the full hour below
    // shows that a paid-for spin counts too.
    now = now + minutes{20};
    runner.RunFrames(30, 0.02f);
    wheel->TurnWheel();  // the advertising manager after the video
    SpinToTheEnd();
    EXPECT_EQ(paid.size(), 2u);
    runner.RunFrames(60, 0.02f);
    EXPECT_EQ(TimeText(), Announced() + "Next Free Spin: 01:00:00") << "every spin restarts the wait";

    // The last spin now lies a week in the future, and plain subtraction would show 169 hours. The
    // 61 minutes added further down are then enough for a free spin, so the wait runs from the
    // set-back clock.
    now = now - minutes{24 * 60 * 7};  // the clock goes back a week
    runner.RunFrames(60, 0.02f);
    EXPECT_EQ(TimeText(), Announced() + "Next Free Spin: 01:00:00");

    wheel->ShowWOF();
    EXPECT_EQ(TimeText(), "Next Free Spin: 01:00:00") << "the wheel opened again announces no old prize";

    now = now + minutes{61};
    runner.RunFrames(60, 0.02f);
    EXPECT_TRUE(wheel->m_btnSpin->activeSelf());
    EXPECT_EQ(TimeText(), "");
}

TEST_F(FortuneWheelTest, AStoredDateThatDoesNotParseMeansAFreeSpin) {
    // Stored before Wheel(), so the date is there when the wheel runs its first frame.
    ObscuredPrefs::SetString(PreferenceKeys::FreeSpinLastPlayedDate, "not a date");
    Wheel();
    EXPECT_TRUE(wheel->m_btnSpin->activeSelf());
}

}  // namespace
}  // namespace Cubrix
