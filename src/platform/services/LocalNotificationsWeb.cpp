/*
 * Gives the shared reminder schedule a wall clock and a way to show what is due. The constructor
 * loads the stored schedule; each reminder handed to Present() goes to the browser first, and to
 * the log when the browser does not take it.
 */
#include "platform/services/LocalNotificationsWeb.h"

#include <emscripten.h>

#include <chrono>

#include "platform/core/Log.h"
#include "platform/storage/Storage.h"

namespace Cubrix {

namespace {
// False when the browser has no notifications or the player has not allowed them.
EM_JS(int, ShowBrowserNotification, (const char* title, const char* text), {
    if (typeof Notification === "undefined" || Notification.permission !== "granted") return 0;
    try {
        // Some mobile browsers throw here even with permission granted, hence the catch.
        new Notification(UTF8ToString(title), {body : UTF8ToString(text)});
        return 1;
    } catch (error) {
        return 0;
    }
});
}  // namespace

LocalNotificationsWeb::LocalNotificationsWeb()
    : LocalNotifications(Storage::PersistentDataPath() + "/Notifications.json") {
    // Not possible in the base constructor, where Now() is still pure virtual.
    Load();
}

double LocalNotificationsWeb::Now() const {
    // Stored fire times must still compare after a page reload, which a steady clock would not
    // allow.
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

void LocalNotificationsWeb::Present(const Notification& notification) {
    if (ShowBrowserNotification(notification.title.c_str(), notification.text.c_str())) return;
    if (!m_warned) {
        // The explanation is logged once per object, the reminder itself each time.
        m_warned = true;
        Log::Warning("Reminders go to the log: this page may not show notifications");
    }
    Log::Info("Reminder " + std::to_string(notification.id) + ": " + notification.title);
}

}  // namespace Cubrix
