#pragma once
// What the reward features and the shop need from the advertising manager, which sits above them
// and calls their reward operations after a watched video. The manager sets the links when it
// wakes and clears them when it goes; while unset no rewarded video is ready and a request does
// nothing. Links capture Ref handles, never `this`. Coins go through CoinLinks::updateCoins.

#include <cstdint>
#include <functional>

namespace Cubrix {

// The advertising zones whose rewards these features hand out; values as in EAdsZone.
enum class RewardZone : int32_t {
    DoubleFreeGift = 0,
    FreeGold = 1,
    DoubleFreeGold = 2,
    DoubleDailyGift = 3,
    WheelOfFortune = 4,
    BronzeChest = 5,
    DoubleBronzeChest = 6,
    SilverChest = 7,
    DoubleSilverChest = 8,
    GoldChest = 9,
    DoubleGoldChest = 10,
    DoubleChestGame = 11,
};

struct RewardLinks {
    static inline std::function<bool()> isAdsReady;                 // AdsManager.IsAdsReady
    static inline std::function<void(RewardZone zone)> showRewardVideo;  // AdsManager.ShowRewardVideo
    static inline std::function<void()> showInterstitial;           // AdsManager.ShowInterstitial
    // AdsManager.CheckInterstitialProbability(ShopGame): the chance the shop rolls when it opens.
    static inline std::function<void()> rollShopInterstitial;

    static bool AdsReady() { return isAdsReady && isAdsReady(); }
    static void Reset() {
        isAdsReady = nullptr;
        showRewardVideo = nullptr;
        showInterstitial = nullptr;
        rollShopInterstitial = nullptr;
    }
};

}  // namespace Cubrix
