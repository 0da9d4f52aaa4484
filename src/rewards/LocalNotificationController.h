#pragma once
// The game's local reminders on the platform's notification service: one channel, reminders by
// explicit identifier (sending again replaces), cancelling, and which reminder opened the app.

#include <string>
#include <string_view>

#include "platform/core/Component.h"

namespace Cubrix {

enum class ELocalNotification {
    WheelSpin = 0,
    FreeCoins = 1,
    DailyGift = 2,
    day2 = 3,
    day7 = 4,
    day20 = 5,
    day30 = 6,
    day45 = 7,
    DailyQuest12 = 8,
    DailyQuest24 = 9,
    Count = 10
};

class LocalNotificationController : public Component {
public:
    static inline Ref<LocalNotificationController> m_instance;
    static constexpr const char* ObjectName = "LocalNotificationController";
    static constexpr const char* ChannelId = "Main";

    // Makes the run's controller unless there is one.
    static void CreateInstance();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // `delay` seconds from now; repeats every `timeOut` seconds when that is above 0.
    void SendNotification(ELocalNotification Zone, double delay, std::string_view title, std::string_view message,
                          double timeOut);
    void CancelAll();
    void CancelNotification(ELocalNotification Zone);

    static const char* Name(ELocalNotification zone);
};

}  // namespace Cubrix
