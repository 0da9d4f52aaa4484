#pragma once
// What the advertising needs in the scenes: the advertising manager made once with the first scene
// and kept for the run, the promotion-banner panel of each scene, and in the game scene the
// pause-ads button in the HUD with its panel.

namespace Cubrix {

class AdsBuilder {
public:
    static constexpr const char* kPromotionCanvas = "PromotionBanner";
    static constexpr const char* kPauseAdsCanvas = "PauseAds";

    static void EnsureManager();
    static void BuildPromotionPanel();
    // Needs the HUD: the button sits in its main panel and hides with it.
    static void BuildPauseAds();
};

}  // namespace Cubrix
