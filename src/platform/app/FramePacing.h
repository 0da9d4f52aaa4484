#pragma once
// How long a frame lasts at least. The target frame rate always holds; the display sync holds by
// the swap waiting for it, and where the driver ignores it (a virtual screen, some drivers) the
// swap comes back at once and the refresh is kept by waiting instead.

namespace Cubrix::FramePacing {

// Seconds, 0 for none. `syncInterval`: refreshes per frame asked for (0 none); `refreshRate`: the
// display's, 0 when unknown (taken as 60); `syncedSeconds`: how long the frame took with its swap.
double ShortestFrame(int targetFrameRate, int syncInterval, int refreshRate, double syncedSeconds);

}  // namespace Cubrix::FramePacing
