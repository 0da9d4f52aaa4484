#pragma once
// What the checkpoints need from the advertising manager above them (AdsManager): the interstitial
// chance of their panel's button. The manager sets the link when it starts and clears it when it
// goes; an unset link is skipped, as a call on an absent manager is.

#include <functional>

namespace Cubrix {

struct AdLinks {
    static inline std::function<void()> rollCheckpointsInterstitial;  // CheckInterstitialProbability(Cehckpoints)

    static void Reset() { rollCheckpointsInterstitial = nullptr; }
};

}  // namespace Cubrix
