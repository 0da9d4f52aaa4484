// The shortest frame: the target rate always, the display's refresh when the swap did not wait for
// it (the loading screen ran at 299 frames a second on a virtual screen with the sync asked for).
#include <gtest/gtest.h>

#include "platform/app/FramePacing.h"

namespace Cubrix {
namespace {

TEST(FramePacing, TheTargetRateHoldsAndAnIgnoredSyncIsKeptByWaiting) {
    struct Case {
        const char* what;
        int target;
        int interval;
        int refresh;
        double synced;
        double shortest;
    };
    const Case cases[] = {
        {"nothing asked", -1, 0, 60, 0.003, 0.0},
        {"target rate only", 30, 0, 60, 0.003, 1.0 / 30},
        {"sync that waited", -1, 1, 60, 0.0166, 0.0},
        {"sync ignored", -1, 1, 60, 0.0033, 1.0 / 60},
        {"every second refresh ignored", -1, 2, 60, 0.0033, 2.0 / 60},
        {"unknown refresh", -1, 1, 0, 0.0033, 1.0 / 60},
        {"target slower than the refresh", 30, 1, 60, 0.0033, 1.0 / 30},
        {"faster display", -1, 1, 144, 0.001, 1.0 / 144},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(FramePacing::ShortestFrame(c.target, c.interval, c.refresh, c.synced), c.shortest, 1e-9) << c.what;
}

}  // namespace
}  // namespace Cubrix
