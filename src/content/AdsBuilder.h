#pragma once
// What the advertising needs in the scenes: the advertising manager made once with the first scene
// and kept for the run, the promotion-banner panel of each scene, and in the game scene the
// pause-ads button in the HUD with its panel.

#include <vector>

#include "rewards/LootDropItem.h"

namespace Cubrix {

class AdsManager;

class AdsBuilder {
public:
    // Weights of no advertisement, one now, and the unused third row, for a player who is new:
    // a full-screen advertisement on a button press stays rare, well under one per five minutes of
    // a player who opens the shop twice a minute.
    static inline const std::vector<LootDropItem> AppOpenWeights{{90.0f}, {10.0f}, {0.0f}};
    static inline const std::vector<LootDropItem> InterstitialWeights{{94.0f}, {6.0f}, {0.0f}};
    static inline const std::vector<LootDropItem> InterstitialShopWeights{{96.0f}, {4.0f}, {0.0f}};
    static inline const std::vector<LootDropItem> MixedWeights{{90.0f}, {5.0f}, {5.0f}};

    static constexpr const char* kPromotionCanvas = "PromotionBanner";
    static constexpr const char* kPauseAdsCanvas = "PauseAds";

    static void EnsureManager();
    static void SetWeights(AdsManager& manager);
    static void BuildPromotionPanel();
    // Needs the HUD: the button sits in its main panel and hides with it.
    static void BuildPauseAds();
};

}  // namespace Cubrix
