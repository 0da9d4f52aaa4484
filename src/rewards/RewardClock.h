#pragma once
// The wall clock the reward features read. Tests install a clock they move by hand, forward and
// back, as a player can move the device's clock.

#include <functional>

#include "platform/time/DateTime.h"

namespace Cubrix {

struct RewardClock {
    static inline std::function<DateTime()> now;

    static DateTime Now() { return now ? now() : DateTime::Now(); }
};

}  // namespace Cubrix
