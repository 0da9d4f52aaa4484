// The 21-day strip and the free gift, with the device clock moved by hand.
#include "rewards/DailyQuests.h"

#include <functional>

#include "RewardFixture.h"
#include "platform/core/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/prefs/ObscuredPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/LoadingBar.h"
#include "state/PreferenceKeys.h"

namespace Cubrix {
namespace {

using std::chrono::hours;
using std::chrono::minutes;

GameObject& Node(const std::string& name, GameObject* parent) {
    GameObject& object = GameObject::Create(name);
    if (parent) object.transform().SetParent(&parent->transform(), false);
    return object;
}
GameObject& Label(const std::string& name, GameObject& parent) {
    GameObject& object = Node(name, &parent);
    object.AddComponent<Text>();
    return object;
}
// A path that is not there gives a text no test expects, so the check fails with a readable
// message instead of following a null pointer. A node that is found must have a Text.
std::string TextOf(GameObject* root, const std::string& path) {
    Transform* child = root->transform().Find(path);
    return child ? child->gameObject().GetComponent<Text>()->text : "<missing>";
}

// Runs the quests in a scene built by hand. A test prepares the store with StoreClaim, calls Open,
// then moves now and calls Tick to let the quests notice it. The helpers that read the panels need
// Open first, since quests is null until then.
class DailyQuestsTest : public test::RewardFixture {
protected:
    // Builds the quests with their panels in the game scene (or the start menu) and runs a frame.
    DailyQuests& Open(int scene = 1, std::function<void()> alsoBuild = {}) {
        // The building happens inside LoadScene, so calling Open again builds new quests over the
        // same store, which stands for a restart. The callback runs alsoBuild first, so that a
        // loading screen is there before the quests are.
        runner.RegisterScene(scene, [this, alsoBuild] {
            if (alsoBuild) alsoBuild();
            GameObject& root = Node("DailyQuests", nullptr);
            quests = &root.AddComponent<DailyQuests>();
            quests->m_panelDailyGifts = &Node("PanelDailyGifts", &root);
            Label("TimeLeft", *quests->m_panelDailyGifts);
            quests->m_giftListPanel = &Node("GiftList", &root);
            // The entries are found by position, so child 0 is day 1 and the list must hold
            // exactly one entry per day.
            for (int day = 0; day < DailyQuests::kDays; ++day) {
                GameObject& entry = Node("Day", quests->m_giftListPanel.get());
                Label("Prize", entry);
                for (const char* mark : {"Checkmark", "Current", "Lock"}) Node(mark, &entry);
            }
            GameObject& claim = Node("ClaimBox", &root);
            // Starts hidden, so a visible box proves that the quests opened it.
            claim.SetActive(false);
            Label("Text_Day", claim);
            Label("Text_Reward", claim);
            GameObject& twice = Node("Btn_DoubleReward", &claim);
            twice.AddComponent<Button>();
            Label("Text_Reward", twice);
            quests->m_dailyGiftClaimPanel = &claim;
            GameObject& gift = Node("FreeGiftBox", &root);
            gift.SetActive(false);
            Label("WonText", gift);
            Label("NextGiftText", gift);
            quests->m_freeGiftPanel = &gift;
            GameObject& button = Node("Btn_FreeGift", &root);
            button.AddComponent<Button>();
            Label("Timer", button);
            Node("Text", &button);
            quests->m_btnFreeGift = &button;
        });
        // LoadScene builds the objects and sets the fields; the step after it gives the quests
        // their first frame.
        runner.LoadScene(scene);
        runner.Step(0.02f);
        return *quests;
    }
    // Stores what a claim leaves behind. The count is the zero-based index of the last claimed
    // day: 0 after day 1, and -1 before any claim. A negative ago puts the claim in the future, as
    // if the clock had been set back.
    void StoreClaim(int count, Ticks ago) {
        ObscuredPrefs::SetInt(PreferenceKeys::DailyBonusCount, count);
        Global::SaveDate(PreferenceKeys::LastPlayedDate, now - ago);
    }
    // A little more than one second of frames: one run of the per-second check.
    void Tick() { runner.RunFrames(5, 0.25f); }
    // Both halves are needed: a reward can be pending while its box is held back, as it is behind
    // a loading screen.
    bool Offered() const { return quests->m_dailyGiftClaimPanel->activeSelf() && quests->rewardOffered(); }
    std::string OfferedDay() const { return TextOf(quests->m_dailyGiftClaimPanel.get(), "Text_Day"); }
    std::string TimeLeft() const { return TextOf(quests->m_panelDailyGifts.get(), "TimeLeft"); }
    bool Shown(int day, const char* mark) const {
        return quests->m_giftListPanel->transform().GetChild(day)->Find(mark)->gameObject().activeSelf();
    }

    DailyQuests* quests = nullptr;
};

TEST_F(DailyQuestsTest, ClockChangesBetweenRuns) {
    struct Case {
        const char* what;
        int storedCount;  // -2: nothing stored
        Ticks sinceClaim;
        const char* storedDate;  // replaces the stored date when set
        const char* offeredDay;  // nullptr: nothing on offer
        const char* timeLeft;
        int storedCountAfter;
    };
    // A stored 2 means day 3 was claimed, so day 4 comes next. It opens after 24 hours and stays
    // open at 47; at 49 the row is broken and day 1 returns. Index 20 is day 21, the last, so the
    // strip starts over. A claim date in the future never makes the wait longer than 24 hours.
    // When the strip starts over, 0 is stored and the countdown runs at once, while a first start
    // stays at -1 without a countdown.
    const Case cases[] = {
        {"first start", -2, {}, nullptr, "Day 1 Reward", "", -1},
        {"claimed 23 hours ago", 2, hours{23}, nullptr, nullptr, "Next Reward in 01:00:00", 2},
        {"claimed 25 hours ago", 2, hours{25}, nullptr, "Day 4 Reward", "", 2},
        {"a missed day", 2, hours{47}, nullptr, "Day 4 Reward", "", 2},
        {"two missed days", 2, hours{49}, nullptr, "Day 1 Reward", "Next Reward in 24:00:00", 0},
        {"after day 21", 20, hours{25}, nullptr, "Day 1 Reward", "Next Reward in 24:00:00", 0},
        {"clock set back before the claim", 5, -hours{3}, nullptr, nullptr, "Next Reward in 24:00:00", 5},
        {"clock set back a year", 5, -hours{24 * 365}, nullptr, nullptr, "Next Reward in 24:00:00", 5},
        {"clock set forward a year", 5, hours{24 * 365}, nullptr, "Day 1 Reward", "Next Reward in 24:00:00", 0},
        {"date that does not parse", 5, {}, "31/31/31 99:99", "Day 1 Reward", "Next Reward in 24:00:00", 0},
        {"count beyond the strip", 99, hours{25}, nullptr, "Day 1 Reward", "Next Reward in 24:00:00", 0},
        {"count below never", -7, {}, nullptr, "Day 1 Reward", "", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ObscuredPrefs::DeleteAll();
        if (c.storedCount != -2) StoreClaim(c.storedCount, c.sinceClaim);
        // Written after StoreClaim, so that only the date is bad and the count beside it stays
        // readable.
        if (c.storedDate) ObscuredPrefs::SetString(PreferenceKeys::LastPlayedDate, c.storedDate);
        Open();
        EXPECT_EQ(Offered(), c.offeredDay != nullptr);
        if (c.offeredDay) {
            EXPECT_EQ(OfferedDay(), c.offeredDay);
        }
        EXPECT_EQ(TimeLeft(), c.timeLeft);
        // The default of -1 also covers a count that was never stored.
        EXPECT_EQ(ObscuredPrefs::GetInt(PreferenceKeys::DailyBonusCount, -1), c.storedCountAfter);
        EXPECT_TRUE(paid.empty()) << "nothing is paid before a claim";
    }
}

// What a damaged store holds under the day count is logged once and stored mended; the rest of the
// store still reads.
TEST_F(DailyQuestsTest, ADamagedDayCountIsLoggedAndMendedAndTheRestOfTheStoreKept) {
    struct Case {
        const char* what;
        std::function<void()> store;
        const char* logged;
        int countAfter;
    };
    // A count that is too high is cut to the last index, 20; a negative one, a text or a fraction
    // reads as never claimed, -1.
    const Case cases[] = {
        {"day 99", [] { ObscuredPrefs::SetInt(PreferenceKeys::DailyBonusCount, 99); }, "holds 99,", 20},
        {"day -5", [] { ObscuredPrefs::SetInt(PreferenceKeys::DailyBonusCount, -5); }, "holds -5,", -1},
        {"a text", [] { ObscuredPrefs::SetString(PreferenceKeys::DailyBonusCount, "lots"); }, "holds the text \"lots\"", -1},
        {"a fraction", [] { ObscuredPrefs::SetFloat(PreferenceKeys::DailyBonusCount, 2.5f); }, "holds 2.5,", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ObscuredPrefs::DeleteAll();
        ObscuredPrefs::SetInt(PreferenceKeys::Coins, 321);
        // Three hours keep the next day closed. After 24 hours the strip would start over from 20
        // and replace the mended count with 0.
        Global::SaveDate(PreferenceKeys::LastPlayedDate, now - hours{3});
        c.store();
        // Saved and loaded again, so the quests meet the damage as it comes from the store.
        ASSERT_TRUE(ObscuredPrefs::Save());
        ObscuredPrefs::Reload();
        LogCapture log;
        Open();
        int lines = 0;
        // Each comparison adds 0 or 1, so this counts the matching lines; a count read several
        // times must still be logged only once.
        for (const std::string& line : log.texts(LogLevel::Error))
            lines += line.starts_with("Preference \"DailyBonusCount\" holds");
        EXPECT_EQ(lines, 1);
        EXPECT_TRUE(log.Contains(c.logged));
        EXPECT_TRUE(log.Contains("; it reads as " + std::to_string(c.countAfter)));
        // Compares the stored value together with its type, so the text or fraction must have been
        // replaced by a whole number.
        EXPECT_EQ(ObscuredPrefs::Find(PreferenceKeys::DailyBonusCount), PreferenceValue{c.countAfter});
        EXPECT_EQ(ObscuredPrefs::GetInt(PreferenceKeys::Coins), 321);

        LogCapture again;
        Open();
        EXPECT_FALSE(again.Contains("DailyBonusCount")) << "mended once";
    }
}

TEST_F(DailyQuestsTest, ClaimingPaysOnceAndStartsTheCountdown) {
    Open();
    ASSERT_TRUE(Offered());
    // The argument multiplies the day's prize: day 1 pays 10 x 1. The second call finds no reward
    // pending; otherwise it would add another 30.
    quests->ClaimDailyReward(1);
    quests->ClaimDailyReward(3);  // a late video reward for the same day
    EXPECT_EQ(paid, std::vector<int>{10});
    EXPECT_FALSE(quests->m_dailyGiftClaimPanel->activeSelf());
    EXPECT_EQ(ObscuredPrefs::GetInt(PreferenceKeys::DailyBonusCount, -1), 0);
    EXPECT_EQ(TimeLeft(), "Next Reward in 24:00:00");
    // The claimed day carries the checkmark and stays the current one, while day 2 is still
    // locked.
    EXPECT_TRUE(Shown(0, "Checkmark"));
    EXPECT_TRUE(Shown(0, "Current"));
    EXPECT_TRUE(Shown(1, "Lock"));
}

TEST_F(DailyQuestsTest, TheRunningStripFollowsTheClock) {
    Open();
    quests->ClaimDailyReward(1);
    now = now + hours{2};
    Tick();
    EXPECT_EQ(TimeLeft(), "Next Reward in 22:00:00");

    // From 14:00 back to 09:00, three hours before the claim at noon. Plain subtraction would give
    // 27 hours; the wait starts again at 24 instead.
    now = now - hours{5};  // the clock goes back before the claim
    Tick();
    EXPECT_EQ(TimeLeft(), "Next Reward in 24:00:00") << "the wait restarts, never negative";
    EXPECT_FALSE(Offered());

    // This is only 21 hours after the original claim, yet day 2 opens, because the wait was
    // restarted from 09:00 when the clock went back.
    now = now + hours{24};
    Tick();
    ASSERT_TRUE(Offered());
    EXPECT_EQ(OfferedDay(), "Day 2 Reward");
    // Day 2 is worth 15, so the tripled claim pays 45.
    quests->ClaimDailyReward(3);  // the advertising manager after the double video
    EXPECT_EQ(paid, (std::vector<int>{10, 45}));
    EXPECT_EQ(ObscuredPrefs::GetInt(PreferenceKeys::DailyBonusCount, -1), 1);
}

TEST_F(DailyQuestsTest, TheBoxWaitsForTheLoadingScreenToGo) {
    StoreClaim(0, hours(25));
    GameObject* loading = nullptr;
    Open(1, [&] {
        loading = &Node("LoadingScreen", nullptr);
        loading->AddComponent<LoadingBar>();
    });
    EXPECT_FALSE(Offered()) << "over the loading screen";
    // The reward is already pending; only its box is held back.
    EXPECT_TRUE(quests->rewardOffered());
    loading->SetActive(false);
    runner.Step(0.02f);
    EXPECT_TRUE(Offered());
    EXPECT_EQ(OfferedDay(), "Day 2 Reward");
    // A loading screen put up after the box opened (the game scene's comes a few frames in) holds it too.
    loading->SetActive(true);
    runner.Step(0.02f);
    EXPECT_FALSE(Offered());
    loading->SetActive(false);
    runner.Step(0.02f);
    EXPECT_TRUE(Offered());
}

TEST_F(DailyQuestsTest, TheDoubleButtonNeedsAReadyVideo) {
    // False comes first, so the loop ends with a ready video and an open box for the click below.
    // The emptied store makes each pass offer day 1, worth 10 x 3 = 30 with the video.
    for (bool ready : {false, true}) {
        videoReady = ready;
        ObscuredPrefs::DeleteAll();
        Open();
        GameObject* twice = &quests->m_dailyGiftClaimPanel->transform().Find("Btn_DoubleReward")->gameObject();
        EXPECT_EQ(twice->GetComponent<Button>()->interactable(), ready);
        EXPECT_EQ(TextOf(twice, "Text_Reward"), ready ? "30" : "N/A");
    }
    quests->OnClickDoubleDailyReward();
    EXPECT_EQ(videos, std::vector<RewardZone>{RewardZone::DoubleDailyGift});
}

TEST_F(DailyQuestsTest, AnOpenBoxOffersTheVideoOnceOneIsReady) {
    videoReady = false;
    Open();
    GameObject* twice = &quests->m_dailyGiftClaimPanel->transform().Find("Btn_DoubleReward")->gameObject();
    ASSERT_FALSE(twice->GetComponent<Button>()->interactable());
    videoReady = true;
    // The button follows the video only in the per-second check, so the box needs a Tick after
    // each change.
    Tick();
    EXPECT_TRUE(twice->GetComponent<Button>()->interactable());
    EXPECT_EQ(TextOf(twice, "Text_Reward"), "30");
    videoReady = false;
    Tick();
    EXPECT_FALSE(twice->GetComponent<Button>()->interactable());
}

TEST_F(DailyQuestsTest, TheStartMenuWaitsForTheFirstClaimInTheGame) {
    // The store is empty, which in the game scene offers day 1 at once; in scene 0 the box stays
    // closed and the count stays at -1.
    Open(0);
    EXPECT_FALSE(Offered());
    EXPECT_EQ(quests->m_dailyBonusCount, -1);
}

TEST_F(DailyQuestsTest, TheFreeGiftComesBackAfterItsTimeout) {
    // A fixed seed makes the drawn gift the same in each run. The checks below still rely only on
    // its range, from 10 up to but not including 20.
    Random::InitState(11);
    Open();
    quests->m_freeGiftAmount = {10.0f, 20.0f};
    quests->m_timeOutForFreeGift = 30;
    quests->ShowFreeGift();
    ASSERT_TRUE(quests->giftOffered());
    const int gift = quests->m_giftedCoins;
    EXPECT_GE(gift, 10);
    EXPECT_LT(gift, 20);
    EXPECT_EQ(TextOf(quests->m_freeGiftPanel.get(), "WonText"), "You Won <color=yellow>" + std::to_string(gift) + "</color>");
    // The tripled payment uses the gift up, so the plain one after it adds nothing.
    quests->GetFreeGiftRerawd(3);
    quests->GetFreeGiftRerawd(1);
    EXPECT_EQ(paid, std::vector<int>{gift * 3}) << "one payment per gift";
    runner.Step(0.02f);
    EXPECT_FALSE(quests->m_btnFreeGift->GetComponent<Button>()->interactable());
    EXPECT_EQ(TextOf(quests->m_btnFreeGift.get(), "Timer"), "30 Min");

    quests->ShowFreeGift();  // too early
    EXPECT_FALSE(quests->giftOffered());

    // Despite its name, m_lastFreeGiftDate holds the time the next gift is due. After the jump it
    // would lie 30 days and 30 minutes ahead, so it is pulled in to 30 minutes from the new time.
    now = now - hours{24 * 30};  // the clock goes back a month
    quests->ShowFreeGift();
    EXPECT_FALSE(quests->giftOffered());
    EXPECT_EQ(Global::m_lastFreeGiftDate, now + minutes{30}) << "the wait is never longer than one timeout";

    now = now + minutes{31};
    // 244 frames of a quarter second make 61 seconds, which gives the button and its timer over a
    // minute to catch up with the clock.
    runner.RunFrames(61 * 4, 0.25f);
    EXPECT_TRUE(quests->m_btnFreeGift->GetComponent<Button>()->interactable());
    EXPECT_EQ(TextOf(quests->m_btnFreeGift.get(), "Timer"), "");
    quests->ShowFreeGift();
    EXPECT_TRUE(quests->giftOffered());
}

TEST_F(DailyQuestsTest, TheFreeGiftTimeSurvivesARestart) {
    Open();
    quests->ShowFreeGift();
    // Clears the static copy, as a new process would, so the second Open has to take the date from
    // the store. It was stored when the gift was shown, before any payment, and lies after now
    // because it is the due time.
    Global::m_lastFreeGiftDate = DateTime::MinValue();
    Open();
    EXPECT_GT(Global::m_lastFreeGiftDate, now);
}

}  // namespace
}  // namespace Cubrix
