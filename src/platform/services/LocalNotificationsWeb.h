#pragma once
// The browser's reminders: the schedule lives in "<data>/Notifications.json" as on a desktop, and a
// due reminder is shown through the Notification API while the page is open, when the player has
// allowed this page notifications; otherwise it is written to the log. The page never asks for the
// permission by itself: a browser only grants it from a tap of the player's.

#include "platform/services/LocalNotifications.h"

namespace Cubrix {

class LocalNotificationsWeb : public LocalNotifications {
public:
    LocalNotificationsWeb();

protected:
    double Now() const override;
    void Present(const Notification& notification) override;

private:
    bool m_warned = false;
};

}  // namespace Cubrix
