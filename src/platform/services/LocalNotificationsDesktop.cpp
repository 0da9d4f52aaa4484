/*
 * Supplies the wall clock and the display for the reminder schedule, using libnotify between
 * notify_init in the constructor and notify_uninit in the destructor. If libnotify did not start
 * or a notification fails, the reminder goes to the log.
 */
#include "platform/services/LocalNotificationsDesktop.h"

#include <libnotify/notify.h>

#include <chrono>

#include "platform/core/Log.h"
#include "platform/storage/Storage.h"

namespace Cubrix {

LocalNotificationsDesktop::LocalNotificationsDesktop()
    : LocalNotifications(Storage::PersistentDataPath() + "/Notifications.json") {
    m_initialised = notify_init("Quarrydale");
    Load();
}

LocalNotificationsDesktop::~LocalNotificationsDesktop() {
    if (m_initialised) notify_uninit();
}

double LocalNotificationsDesktop::Now() const {
    // Fire times are saved and compared again in a later run, so this needs the system clock; a
    // steady clock has no fixed epoch to share between runs.
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

void LocalNotificationsDesktop::Present(const Notification& notification) {
    GError* error = nullptr;
    bool shown = false;
    if (m_initialised) {
        NotifyNotification* shownNote =
            notify_notification_new(notification.title.c_str(), notification.text.c_str(), "dialog-information");
        shown = notify_notification_show(shownNote, &error);
        g_object_unref(G_OBJECT(shownNote));
    }
    if (!shown && !m_warned) {
        m_warned = true;
        Log::Warning(std::string("Reminders go to the log: no desktop notification service (") +
                     (error ? error->message : "libnotify did not start") + ")");
    }
    // Freed after the warning above has read its message.
    if (error) g_error_free(error);
    if (!shown) Log::Info("Reminder " + std::to_string(notification.id) + ": " + notification.title);
}

}  // namespace Cubrix
