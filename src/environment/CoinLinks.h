#pragma once
// What a coin pickup needs from the shop and the game services above it. The component that
// provides a service sets its link when it wakes and clears it when it goes; an unset link is
// skipped, as a call on an absent object is. Links capture Ref handles, never `this`.

#include <functional>

namespace Cubrix {

struct CoinLinks {
    // ShopController.UpdateCoins(addValue, showEffect).
    static inline std::function<void(int addValue, bool showEffect)> updateCoins;
    // Adds to the collected-coins achievement counter and checks its achievements.
    static inline std::function<void(int coins)> countCollectedCoins;

    static void Reset() {
        updateCoins = nullptr;
        countCollectedCoins = nullptr;
    }
};

}  // namespace Cubrix
