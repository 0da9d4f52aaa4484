#pragma once
// Lives for the whole run. While the app is in the background the game's reminders are scheduled:
// come-back reminders after 2 to 45 days, and the moments the daily reward, the free gift and the
// free wheel spin are ready again; the same when the program quits. They are cancelled at start,
// on every return and when reminders are switched off. It also turns the back key into the shop's
// confirmation of the current scene; on the desktop, Escape first lets a captured mouse go.

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/time/DateTime.h"
#include "rewards/LocalNotificationController.h"

namespace Cubrix {

class TimeBaseItemsController : public Component {
public:
    struct Reminder {
        ELocalNotification zone = ELocalNotification::day2;
        double delay = 0.0;
        std::string title;
        std::string text;
        double repeat = 0.0;
        bool operator==(const Reminder&) const = default;
    };

    static inline Ref<TimeBaseItemsController> instance;
    static constexpr const char* ObjectName = "TimeBaseItemsController";
    static constexpr double Day = 86400.0;

    static TimeBaseItemsController& Instance();
    static void CreateInstance();
    void Init() {}

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;
    void LateUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // The reminders to schedule when the app leaves at `now`, in order; none with a delay of 0 or less.
    static std::vector<Reminder> Schedule(DateTime now, DateTime lastDailyClaim, DateTime nextFreeGift,
                                          std::optional<DateTime> freeSpin);

private:
    static void CancelReminders();
    void ScheduleReminders();
    void HandleBackKey();

    bool m_pushAllowed = false;  // the setting as last seen, to notice it being switched off
    bool m_capturedLastFrame = false;
    bool m_backPressedWhileCaptured = false;
};

}  // namespace Cubrix
