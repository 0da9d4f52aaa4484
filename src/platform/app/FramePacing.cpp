#include "platform/app/FramePacing.h"

#include <algorithm>

namespace Cubrix::FramePacing {

double ShortestFrame(int targetFrameRate, int syncInterval, int refreshRate, double syncedSeconds) {
    double shortest = targetFrameRate > 0 ? 1.0 / targetFrameRate : 0.0;
    if (syncInterval <= 0) return shortest;
    const double refresh = refreshRate > 0 ? refreshRate : 60.0;
    const double period = syncInterval / refresh;
    // A swap that waited for the display took most of a period; one far quicker did not wait.
    if (syncedSeconds < 0.5 * period) shortest = std::max(shortest, period);
    return shortest;
}

}  // namespace Cubrix::FramePacing
