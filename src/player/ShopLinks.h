#pragma once
// What the checkpoints need from the shop above them (ShopController): the coin balance and its
// not-enough-coins flow. The shop sets the links when it wakes and clears them when it goes; an unset
// link is skipped, as a call on an absent shop is. Links capture Ref handles, never `this`.

#include <functional>

namespace Cubrix {

struct ShopLinks {
    static inline std::function<bool(int count)> hasEnoughCoins;        // HasEnoughCoins
    static inline std::function<void(int addValue, bool showEffect)> updateCoins;  // UpdateCoins
    static inline std::function<void()> onNotEnoughCoins;               // OnNotEnoughCoins

    static void Reset() {
        hasEnoughCoins = nullptr;
        updateCoins = nullptr;
        onNotEnoughCoins = nullptr;
    }
};

}  // namespace Cubrix
