#pragma once
// Desktop reminders: the schedule lives in "<data>/Notifications.json" and a due reminder is shown
// through libnotify while the game runs (written to the log when no notification daemon answers).

#include "platform/services/LocalNotifications.h"

namespace Cubrix {

class LocalNotificationsDesktop : public LocalNotifications {
public:
    LocalNotificationsDesktop();
    ~LocalNotificationsDesktop() override;

protected:
    double Now() const override;
    void Present(const Notification& notification) override;

private:
    bool m_initialised = false;
    bool m_warned = false;
};

}  // namespace Cubrix
