/*
 * Schedules and cancels reminders under fixed identifiers and records which one the player came in
 * by. Start registers the channel that SendNotification names, so it has to run before reminders
 * are sent. A reminder's identifier is its enum value, and the same number ends up in
 * Global::m_pushRewardID, whether the app was running or was launched by it.
 */
#include "rewards/LocalNotificationController.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/services/Services.h"
#include "state/Global.h"

namespace Cubrix {

// The table is indexed by enum value, so both must keep the same order; a value outside the range
// gives an empty string.
const char* LocalNotificationController::Name(ELocalNotification zone) {
    static constexpr const char* names[] = {"WheelSpin", "FreeCoins", "DailyGift",    "day2",         "day7",
                                            "day20",     "day30",     "day45",        "DailyQuest12", "DailyQuest24"};
    const int index = static_cast<int>(zone);
    return index >= 0 && index < static_cast<int>(ELocalNotification::Count) ? names[index] : "";
}

void LocalNotificationController::CreateInstance() {
    if (!m_instance) GameObject::Create(ObjectName).AddComponent<LocalNotificationController>();
}

void LocalNotificationController::Awake() { m_instance = this; }

void LocalNotificationController::Start() {
    DontDestroyOnLoad(gameObject());
    gameObject().SetName(ObjectName);
    LocalNotifications& notes = Services::Notifications();
    notes.RegisterChannel({ChannelId, "Android Channel", "Generic notifications", 3});
    // The handler captures nothing and writes only global state, so it does not depend on this
    // component staying alive.
    notes.SetReceivedHandler([](const Notification& notification) {
        Log::Info("From Running App Push Click " + std::to_string(notification.id));
        Global::m_pushRewardID = notification.id;
    });
    // A launch from a reminder is read here once; the handler above serves those that arrive while
    // the app runs.
    if (const std::optional<Notification> launch = notes.launchedBy()) {
        Log::Info("From Clear App Run " + std::to_string(launch->id));
        Global::m_pushRewardID = launch->id;
    }
}

void LocalNotificationController::OnDestroy() {
    // Only the registered instance clears the handle, so a duplicate's end leaves it in place.
    if (m_instance.get() == this) m_instance = nullptr;
}

void LocalNotificationController::SendNotification(ELocalNotification Zone, double delay, std::string_view title,
                                                   std::string_view message, double timeOut) {
    Notification notification;
    // CancelNotification passes the same number, which is how it finds this reminder.
    notification.id = static_cast<int>(Zone);
    notification.channel = ChannelId;
    notification.title = title;
    notification.text = message;
    notification.data = Name(Zone);
    // A zero or negative timeOut is passed as 0, meaning no repeat.
    Services::Notifications().Send(std::move(notification), delay, timeOut > 0.0 ? timeOut : 0.0);
}

void LocalNotificationController::CancelAll() { Services::Notifications().CancelAll(); }

void LocalNotificationController::CancelNotification(ELocalNotification Zone) {
    Services::Notifications().Cancel(static_cast<int>(Zone));
}

}  // namespace Cubrix
