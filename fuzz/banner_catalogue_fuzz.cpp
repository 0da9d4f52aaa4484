// The promotion-banner version text and catalogue come from the content server: any bytes must
// either decode within the limits or be refused.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "ads/BannerCatalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using Cubrix::BannerCatalogue;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Cubrix::BannerSwitch banners = BannerCatalogue::ParseVersion(text);
    if (banners.state == Cubrix::BannerSwitch::State::On) (void)BannerCatalogue::FormatVersion(banners.version);
    const auto catalogue = BannerCatalogue::ParseData(text);
    if (!catalogue) return 0;
    if (catalogue->MyData.size() > BannerCatalogue::kMaxGames) std::abort();
    for (const auto& game : catalogue->MyData) {
        if (game.bannerCount < 0 || game.bannerCount > BannerCatalogue::kMaxBannersPerGame) std::abort();
        if (game.link.size() > BannerCatalogue::kMaxLinkBytes) std::abort();
        for (int banner = 0; banner < game.bannerCount; ++banner)
            if (BannerCatalogue::PicturePath(0, banner).size() != 22) std::abort();
    }
    return 0;
}
