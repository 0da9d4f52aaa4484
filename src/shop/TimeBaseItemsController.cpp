/*
 * Schedules local notifications when the app is paused or quits, withdraws them when it returns,
 * and answers the back key. A single instance, created on demand, outlives scene changes.
 * ScheduleReminders collects the dates from Global and the fortune wheel, while the static
 * Schedule works out the list from its arguments alone. HandleBackKey relies on the mouse state
 * that LateUpdate noted in the frame before.
 */
#include "shop/TimeBaseItemsController.h"

#include <chrono>

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/ModalPanel.h"
#include "rewards/DailyQuests.h"
#include "rewards/FortuneWheelManager.h"
#include "state/Global.h"
#include "shop/ShopController.h"

namespace Cubrix {

namespace {

constexpr const char* kGameTitle = "Quarrydale";

struct FixedReminder {
    ELocalNotification zone;
    double delay;
    const char* text;
};
// Delays are in seconds from the moment the app is left: 2 days are 2 * 86400 = 172800, and 45
// days are 3888000.
constexpr FixedReminder kComeBack[] = {
    {ELocalNotification::day2, 172800.0, "Lets build the world!"},
    {ELocalNotification::day7, 604800.0, "You just unlocked 100 gold!"},
    {ELocalNotification::day20, 1728000.0, "You just unlocked 250 gold!"},
    {ELocalNotification::day30, 2592000.0, "You just unlocked 500 gold!"},
    {ELocalNotification::day45, 3888000.0, "You just unlocked 750 gold!"},
};

// Drops the fraction, so a moment less than a second away becomes 0 and its reminder is left out.
int64_t WholeSeconds(Ticks span) { return std::chrono::duration_cast<std::chrono::seconds>(span).count(); }

}  // namespace

TimeBaseItemsController& TimeBaseItemsController::Instance() {
    if (!instance) CreateInstance();
    return *instance;
}

void TimeBaseItemsController::CreateInstance() {
    if (instance) return;
    // An object of this name that already exists is reused, and so is its component, so asking
    // again doesn't add a second one.
    GameObject* object = GameObject::Find(ObjectName);
    if (!object) object = &GameObject::Create(ObjectName);
    TimeBaseItemsController* found = object->GetComponent<TimeBaseItemsController>();
    instance = found ? found : &object->AddComponent<TimeBaseItemsController>();
}

void TimeBaseItemsController::Awake() {
    // The first component keeps the role; a later one does not replace it.
    if (!instance) instance = this;
}

void TimeBaseItemsController::Start() {
    DontDestroyOnLoad(gameObject());
    // Reminders left from an earlier run are not wanted while the game is open.
    CancelReminders();
    m_pushAllowed = Global::bCanSendPush;
}

void TimeBaseItemsController::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void TimeBaseItemsController::Update() {
    // Acts only in the frame where the setting goes from on to off, not in each frame it stays
    // off.
    if (m_pushAllowed && !Global::bCanSendPush) CancelReminders();
    m_pushAllowed = Global::bCanSendPush;
    HandleBackKey();
}

// The desktop controls let a captured mouse go when Escape goes down; that press only frees the mouse.
void TimeBaseItemsController::LateUpdate() { m_capturedLastFrame = Input::mouseCaptured(); }

void TimeBaseItemsController::HandleBackKey() {
    // The back key closes an open dialog first.
    if (ModalPanel::AnyOpen() || ModalPanel::BackKeyTaken()) return;
    // Decided at the press and kept until the release, which may come frames later. The mouse may
    // already have been freed earlier in this frame, so last frame's state is checked as well.
    if (Input::backKeyDown()) m_backPressedWhileCaptured = m_capturedLastFrame || Input::mouseCaptured();
    if (!Input::backKeyUp()) return;
    if (Input::mouseCaptured() || m_backPressedWhileCaptured) {
        Input::SetMouseCaptured(false);
        // Cleared here so that the next press and release can open the confirmation.
        m_backPressedWhileCaptured = false;
        return;
    }
    if (ShopController* shop = ShopController::m_instance.get()) shop->ShowExitPanel(true);
}

void TimeBaseItemsController::CancelReminders() {
    if (LocalNotificationController* notes = LocalNotificationController::m_instance.get()) notes->CancelAll();
}

void TimeBaseItemsController::OnApplicationPause(bool paused) {
    if (!paused) {
        CancelReminders();
        return;
    }
    ScheduleReminders();
}

// A closed window leaves as a paused app does; the next start cancels them again.
void TimeBaseItemsController::OnApplicationQuit() { ScheduleReminders(); }

void TimeBaseItemsController::ScheduleReminders() {
    LocalNotificationController* notes = LocalNotificationController::m_instance.get();
    if (!Global::bCanSendPush || !notes) return;
    // The wheel's date is the moment its next free spin is ready.
    std::optional<DateTime> spin;
    if (DailyQuests* quests = DailyQuests::m_instance.get())
        if (FortuneWheelManager* wheel = quests->m_wheelOfFortune.get()) spin = wheel->m_spinLastPlayedDate;
    // m_lastFreeGiftDate is passed as the next gift's time, so it has to hold the moment the gift
    // becomes due.
    for (const Reminder& reminder : Schedule(DateTime::Now(), Global::m_lastPlayedDate, Global::m_lastFreeGiftDate, spin))
        notes->SendNotification(reminder.zone, reminder.delay, reminder.title, reminder.text, reminder.repeat);
}

std::vector<TimeBaseItemsController::Reminder> TimeBaseItemsController::Schedule(DateTime now, DateTime lastDailyClaim,
                                                                                 DateTime nextFreeGift,
                                                                                 std::optional<DateTime> freeSpin) {
    std::vector<Reminder> reminders;
    for (const FixedReminder& fixed : kComeBack) reminders.push_back({fixed.zone, fixed.delay, kGameTitle, fixed.text, 0.0});
    // MinValue means there is no claim to count from, so neither daily reminder is made.
    if (lastDailyClaim != DateTime::MinValue()) {
        const int64_t elapsed = WholeSeconds(now - lastDailyClaim);
        // Due 12 hours after the claim. For a claim 5 hours ago, 43200 - 18000 leaves 25200
        // seconds, or 7 hours.
        if (elapsed < 43200)
            reminders.push_back({ELocalNotification::DailyQuest12, static_cast<double>(43200 - elapsed), "Daily Rewards",
                                 "Dont forget to check your daily Rewards", 0.0});
        // The next whole day after the claim, however many days ago it was.
        const int64_t intoDay = ((elapsed % 86400) + 86400) % 86400;
        // A claim 30 hours ago is 108000 seconds back, 21600 into its second day, so this comes in
        // 64800 seconds, or 18 hours, and then repeats daily. The double remainder keeps intoDay
        // from 0 to 86399 even when the claim lies after now.
        reminders.push_back({ELocalNotification::DailyQuest24, static_cast<double>(86400 - intoDay), "Daily Rewards",
                             "Your daily Rewards is waiting", Day});
    }
    reminders.push_back({ELocalNotification::FreeCoins, static_cast<double>(WholeSeconds(nextFreeGift - now)), "Free Gold",
                         "Take your reward!", 0.0});
    if (freeSpin)
        reminders.push_back({ELocalNotification::WheelSpin, static_cast<double>(WholeSeconds(*freeSpin - now)), "Free Spin",
                             "Catch the winning spirit!", 0.0});
    // A gift or spin that is already ready has a delay of 0 or less and is dropped here, which is
    // why the steps above add them unchecked.
    std::erase_if(reminders, [](const Reminder& reminder) { return reminder.delay <= 0.0; });
    return reminders;
}

}  // namespace Cubrix
