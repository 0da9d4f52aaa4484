#pragma once
// Headless reminders: a clock the test moves by hand, and a list of what was shown.
//
//   LocalNotificationsHeadless notes;          // clock at 0 s, schedule in memory
//   notes.Send({.id = 1}, 60.0, 0.0);
//   notes.AdvanceClock(61.0); notes.Update();  // notes.shown() now holds reminder 1

#include "platform/services/LocalNotifications.h"

namespace Cubrix {

class LocalNotificationsHeadless : public LocalNotifications {
public:
    // With a `storePath` the schedule is kept in that file, as on the desktop.
    explicit LocalNotificationsHeadless(std::string storePath = {}, double startTime = 0.0)
        : LocalNotifications(std::move(storePath)), m_now(startTime) {
        Load();
    }

    void AdvanceClock(double seconds) { m_now += seconds; }
    void SetLaunchedBy(std::optional<Notification> notification) { m_launchedBy = std::move(notification); }
    std::optional<Notification> launchedBy() const override { return m_launchedBy; }
    const std::vector<Notification>& shown() const { return m_shown; }

protected:
    double Now() const override { return m_now; }
    void Present(const Notification& notification) override { m_shown.push_back(notification); }

private:
    double m_now;
    std::optional<Notification> m_launchedBy;
    std::vector<Notification> m_shown;
};

}  // namespace Cubrix
