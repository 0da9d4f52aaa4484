// Reminders and the back key: the schedule at 2 h, 13 h and 30 h after a daily claim, none when
// switched off, cancelled at start, on resume and when switched off; the back key opens the
// confirmation of each scene, and on the desktop first lets a captured mouse go.
#include <gtest/gtest.h>

#include <algorithm>

#include "ShopTestScene.h"
#include "platform/input/Input.h"
#include "platform/services/Services.h"
#include "rewards/LocalNotificationController.h"
#include "shop/TimeBaseItemsController.h"

namespace Cubrix {
namespace {

using Reminder = TimeBaseItemsController::Reminder;
using Zone = ELocalNotification;

// The schedule takes the present moment as an argument, so a fixed one lets the pure schedule
// tests below expect exact delays in seconds.
const DateTime kNow = DateTime::FromParts(2026, 3, 10, 12, 0, 0);

// Keeps the order of the reminders, so comparing its result checks the sequence as well as the
// set.
std::vector<Zone> Zones(const std::vector<Reminder>& reminders) {
    std::vector<Zone> zones;
    for (const Reminder& reminder : reminders) zones.push_back(reminder.zone);
    return zones;
}

// The pointer leads into the vector passed in and lasts only as long as that vector does; a zone
// that was not scheduled gives nullptr. Tests that dereference it directly rely on the zone being
// there.
const Reminder* Find(const std::vector<Reminder>& reminders, Zone zone) {
    const auto found = std::find_if(reminders.begin(), reminders.end(), [zone](const Reminder& r) { return r.zone == zone; });
    return found == reminders.end() ? nullptr : &*found;
}

TEST(ReminderSchedule, TwoHoursAfterAClaimBothDailyRemindersAreDue) {
    // The arguments are the present moment, the last daily claim, the gift's moment and the spin's
    // moment. MinValue and nullopt stand for no gift and no spin, so neither zone may appear in
    // the list below.
    const auto reminders = TimeBaseItemsController::Schedule(kNow, kNow - std::chrono::hours(2), DateTime::MinValue(), std::nullopt);
    EXPECT_EQ(Zones(reminders), (std::vector<Zone>{Zone::day2, Zone::day7, Zone::day20, Zone::day30, Zone::day45,
                                                   Zone::DailyQuest12, Zone::DailyQuest24}));
    // 172800 seconds are two full days counted from now, not from the claim two hours ago, which
    // would give 165600.
    EXPECT_EQ(*Find(reminders, Zone::day2), (Reminder{Zone::day2, 172800.0, "Quarrydale", "Lets build the world!", 0.0}));
    // The daily delays do count from the claim: 12 h - 2 h = 10 h = 36000 s, and 24 h - 2 h = 22 h
    // = 79200 s. The second then repeats every 86400 s, once a day.
    EXPECT_EQ(Find(reminders, Zone::DailyQuest12)->delay, 36000.0);
    EXPECT_EQ(Find(reminders, Zone::DailyQuest24)->delay, 79200.0);
    EXPECT_EQ(Find(reminders, Zone::DailyQuest24)->repeat, 86400.0);
}

TEST(ReminderSchedule, DailyRemindersFollowTheTimeSinceTheClaim) {
    struct Case {
        const char* name;
        Ticks sinceClaim;
        bool twelveHour;
        double daily;
    };
    // Past twelve hours the first daily reminder is dropped, while the other goes to the next
    // multiple of 24 h. 13 h leaves 11 h = 39600 s; 30 h is 6 h into the second day and leaves 18
    // h = 64800 s. Exactly 24 h gives a whole day, not 0. Half a second gives 86400 and not
    // 86399.5, so the fraction does not count.
    const Case cases[] = {
        {"ThirteenHours", std::chrono::hours(13), false, 39600.0},
        {"ThirtyHours", std::chrono::hours(30), false, 64800.0},
        {"ExactlyADay", std::chrono::hours(24), false, 86400.0},
        {"HalfASecondAgo", std::chrono::milliseconds(500), true, 86400.0},
    };
    for (const Case& c : cases) {
        const auto reminders = TimeBaseItemsController::Schedule(kNow, kNow - c.sinceClaim, DateTime::MinValue(), std::nullopt);
        EXPECT_EQ(Find(reminders, Zone::DailyQuest12) != nullptr, c.twelveHour) << c.name;
        // Stops the test before the next line would dereference a null pointer.
        ASSERT_NE(Find(reminders, Zone::DailyQuest24), nullptr) << c.name;
        EXPECT_EQ(Find(reminders, Zone::DailyQuest24)->delay, c.daily) << c.name;
    }
    // The vector here is a temporary; it lives until the whole comparison is done, so looking into
    // it is valid.
    EXPECT_EQ(Find(TimeBaseItemsController::Schedule(kNow, DateTime::MinValue(), DateTime::MinValue(), std::nullopt),
                   Zone::DailyQuest24),
              nullptr)
        << "no claim recorded";
}

TEST(ReminderSchedule, GiftAndSpinOnlyWhenTheirMomentLiesAhead) {
    const auto later = TimeBaseItemsController::Schedule(kNow, DateTime::MinValue(), kNow + std::chrono::minutes(90),
                                                         kNow + std::chrono::seconds(30));
    EXPECT_EQ(Find(later, Zone::FreeCoins)->delay, 5400.0);
    EXPECT_EQ(Find(later, Zone::FreeCoins)->title, "Free Gold");
    EXPECT_EQ(Find(later, Zone::WheelSpin)->delay, 30.0);
    // The gift is one second past and the spin falls exactly on the present moment, so both sides
    // of the strict bound are covered.
    const auto ready = TimeBaseItemsController::Schedule(kNow, DateTime::MinValue(), kNow - std::chrono::seconds(1), kNow);
    EXPECT_EQ(Find(ready, Zone::FreeCoins), nullptr);
    EXPECT_EQ(Find(ready, Zone::WheelSpin), nullptr) << "a delay of 0 is not scheduled";
}

class RemindersInTheRun : public Testing::ShopTestScene {
protected:
    void SetUp() override {
        ShopTestScene::SetUp();
        // These are globals that outlast a test, so TearDown puts them back. The claim two hours
        // ago makes both daily reminders due, and the empty gift date keeps the gift reminder out
        // of the counts.
        Global::bCanSendPush = true;
        Global::m_lastPlayedDate = DateTime::Now() - std::chrono::hours(2);
        Global::m_lastFreeGiftDate = DateTime::MinValue();
    }
    void TearDown() override {
        Global::bCanSendPush = false;
        Global::m_lastPlayedDate = DateTime::MinValue();
        ShopTestScene::TearDown();
    }
    void StartControllers() {
        LocalNotificationController::CreateInstance();
        TimeBaseItemsController::CreateInstance();
        runner().Step();
    }
    // The pause is only handed to the input; the step that follows lets the controllers act on it
    // before the test looks.
    void Pause(bool paused) {
        runner().input().Pause(paused);
        runner().Step();
    }
    static const std::vector<Notification>& Scheduled() { return Services::Notifications().scheduled(); }
};

TEST_F(RemindersInTheRun, ScheduledWhenLeavingAndCancelledAtStartAndOnReturn) {
    // Placed by hand before any controller exists, to stand for a leftover. It uses identifier 9,
    // which the daily reminder takes further down.
    Services::Notifications().Send({.id = 9, .channel = "Main", .title = "old"}, 100.0, 0.0);
    StartControllers();
    EXPECT_TRUE(Scheduled().empty()) << "reminders of an earlier run go at start";
    EXPECT_EQ(Services::Notifications().channels().at(0).id, "Main");

    Pause(true);
    // Seven are the five day reminders plus the two daily ones, as in the schedule for a claim two
    // hours old.
    ASSERT_EQ(Scheduled().size(), 7u);
    Pause(true);
    EXPECT_EQ(Scheduled().size(), 7u) << "scheduling again replaces by identifier";
    // Identifier 9 now carries the daily reminder's data, which shows that the old entry was
    // really replaced.
    const auto daily = std::find_if(Scheduled().begin(), Scheduled().end(), [](const Notification& n) { return n.id == 9; });
    ASSERT_NE(daily, Scheduled().end());
    EXPECT_EQ(daily->data, "DailyQuest24");
    EXPECT_EQ(daily->repeatSeconds, 86400.0);

    // The setting stays off through the second pause below, which must then add nothing.
    Global::bCanSendPush = false;
    Pause(false);
    EXPECT_TRUE(Scheduled().empty()) << "a return cancels whatever the setting";
    Pause(true);
    EXPECT_TRUE(Scheduled().empty()) << "switched off, nothing is scheduled";
}

TEST_F(RemindersInTheRun, ScheduledWhenTheProgramQuits) {
    StartControllers();
    // No pause comes first, so the quit alone has to schedule the same seven.
    runner().runtime().SendApplicationQuit();
    EXPECT_EQ(Scheduled().size(), 7u) << "a closed window leaves as a paused app does";
}

TEST_F(RemindersInTheRun, SwitchingRemindersOffCancelsThem) {
    StartControllers();
    Pause(true);
    ASSERT_FALSE(Scheduled().empty());
    // The flag is changed directly, without a pause or a return, so the controller has to notice
    // it during the next step.
    Global::bCanSendPush = false;
    runner().Step();
    EXPECT_TRUE(Scheduled().empty());
}

class BackKey : public Testing::ShopTestScene {
protected:
    // The capture is static state of Input; releasing it here keeps it from reaching the next test
    // even when this one fails halfway.
    void TearDown() override {
        Input::SetMouseCaptured(false);
        ShopTestScene::TearDown();
    }
    void PressBack() {
        runner().input().KeyPress(KeyCode::Escape);
        runner().RunFrames(2);
    }
};

TEST_F(BackKey, OpensTheConfirmationOfEachScene) {
    runner().RegisterScene(0, [] { ShopBuilder::Build(); });
    runner().RegisterScene(1, [] {
        HudBuilder::Build();
        ShopBuilder::Build();
    });
    runner().LoadScene(0);
    TimeBaseItemsController::CreateInstance();  // as the start menu does; it then outlives the scene
    runner().Step();
    PressBack();
    EXPECT_TRUE(ShopController::m_instance->m_exitPanel->activeSelf());
    EXPECT_FALSE(ShopController::m_instance->m_goToMainMenuPanel->activeSelf());

    // The controller is not created again, so the back key works here only if the one from scene 0
    // is still alive. ShopController::m_instance now has to be the new scene's shop.
    runner().LoadScene(1);
    runner().Step();
    PressBack();
    EXPECT_TRUE(ShopController::m_instance->m_goToMainMenuPanel->activeSelf());
    EXPECT_FALSE(ShopController::m_instance->m_exitPanel->activeSelf());
}

TEST_F(BackKey, FirstLetsACapturedMouseGo) {
    StartShop();
    TimeBaseItemsController::CreateInstance();
    runner().Step();
    // Set and stepped before the key is pressed, so the press meets a mouse that is already
    // captured. The first press may only release it; the second one opens the panel.
    Input::SetMouseCaptured(true);
    runner().Step();
    PressBack();
    EXPECT_FALSE(Input::mouseCaptured());
    EXPECT_FALSE(shop->m_goToMainMenuPanel->activeSelf());
    PressBack();
    EXPECT_TRUE(shop->m_goToMainMenuPanel->activeSelf());
}

}  // namespace
}  // namespace Cubrix
