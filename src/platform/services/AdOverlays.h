#pragma once
// How the desktop shows its house advertisements: full-screen overlays of a picture and a line of
// text from assets/house-ads, a rewarded video as a ten-second countdown with a close button that
// ends it early, and the banner as a strip at the top. The consent form is an in-game dialog.

#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/services/AdvertisingLocal.h"

namespace Cubrix {

class GameObject;

struct HouseAd {
    std::string picture;  // file in the house-ads folder
    std::string text;
};

class AdOverlays : public AdPresenter {
public:
    static constexpr float kRewardedSeconds = 10.0f;
    static constexpr const char* kOverlayName = "AdOverlay";
    static constexpr const char* kBannerName = "AdBanner";

    // Reads "HouseAds.txt" of `folder`: one advertisement a line, picture and text split by a tab.
    explicit AdOverlays(std::string folder);
    ~AdOverlays() override;

    // The house advertisements of a list's text; lines without a tab are skipped.
    static std::vector<HouseAd> ParseList(const std::string& text);

    void ShowFullScreen(AdFormat format, std::function<void()> onEarned, std::function<void()> onClosed) override;
    void ShowBanner(bool visible) override;
    void DestroyBanner() override;
    void AskConsent(std::function<void(bool agreed)> onAnswer) override;

private:
    const HouseAd& NextAd();
    std::string PicturePath(const HouseAd& ad) const;

    std::string m_folder;
    std::vector<HouseAd> m_ads;
    size_t m_next = 0;
    Ref<GameObject> m_banner;
};

}  // namespace Cubrix
