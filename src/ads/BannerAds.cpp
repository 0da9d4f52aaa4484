/*
 * Decides after each panel start whether a promotion banner appears, and handles the clicks on it.
 * Start launches a coroutine that loads the shared BannerAdsData, draws a chance, waits out a
 * delay and any loading screen, and ends in ShowBanner. The picked picture goes to Present, after
 * a new decode if its texture was dropped. The ids from that pick stay in the component, so the
 * play button opens the link of the game shown.
 */
#include "ads/BannerAds.h"

#include <algorithm>
#include <cctype>

#include "ads/BannerAdsData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/services/Services.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "state/Global.h"
#include "shell/StartMenu.h"
#include "shell/UIController.h"

namespace Cubrix {

void BannerAds::Start() {
    if (m_panelBaner) m_panelBaner->SetActive(false);
    StartCoroutine(IE_BannerAds());
}

// The load has already counted this run in gameStarted, so the sixth run that loads its data is
// the first to pass. With four banners shown a fifth may follow, but not a sixth.
bool BannerAds::MayShow(int gameStarted, int shownThisRun) {
    return gameStarted > kFirstRunsWithoutBanners && shownThisRun < kShowsPerRun;
}

Routine BannerAds::IE_BannerAds() {
    BannerAdsData& data = BannerAdsData::Instance();
    // A failing download is tried again after a growing wait, a few times per run.
    while (true) {
        co_await data.IE_GetData();
        if (data.m_cannotShowBanner || data.GaveUp()) co_return;
        if (data.m_isInitialized) break;
        co_await WaitForSecondsRealtime(BannerAdsData::RetryDelay(data.m_failedLoads));
    }
    // Draws below 50 go on; the rest end the routine, with no second draw until another Start.
    if (Random::Range(0, 100) >= kShowChancePercent || !MayShow(data.m_gameStarted, data.m_bannerShowCount)) co_return;
    co_await WaitForSecondsRealtime(Random::Range(3.0f, 10.0f));
    co_await WaitForSecondsRealtime(1.0f);
    while (!NoLoadingScreenUp()) co_await WaitForSecondsRealtime(1.0f);
    ShowBanner();
}

// A menu, when there is one, decides alone. With neither menu nor HUD the answer is false, so the
// caller keeps polling.
bool BannerAds::NoLoadingScreenUp() {
    if (const StartMenu* menu = StartMenu::m_instance.get()) return !(menu->m_loading && menu->m_loading->activeSelf());
    const UIController* hud = Global::uiController.get();
    return hud && !(hud->loadingScreen && hud->loadingScreen->activeSelf());
}

std::string BannerAds::ShownValue() const { return std::to_string(m_currentGameID) + std::to_string(m_currentBannerID); }

void BannerAds::ShowBanner() {
    BannerAdsData& data = BannerAdsData::Instance();
    ++data.m_bannerShowCount;
    std::shared_ptr<Sprite> picture = data.GetRndBanner(m_currentGameID, m_currentBannerID);
    if (picture) data.Shown(*picture);
    if (picture && !picture->texture) {
        StartCoroutine(IE_ShowDecoded(std::move(picture)));
        return;
    }
    Present(std::move(picture));
}

Routine BannerAds::IE_ShowDecoded(std::shared_ptr<Sprite> picture) {
    co_await BannerAdsData::Instance().IE_Decode(picture);
    Present(std::move(picture));
}

void BannerAds::Present(std::shared_ptr<Sprite> picture) {
    if (m_screen) m_screen->sprite = std::move(picture);
    Global::LogEvent("ShowBanner", "Game_Banner", ShownValue());
    if (m_panelBaner) m_panelBaner->SetActive(true);
}

void BannerAds::OnClickPlay() {
    if (m_panelBaner) m_panelBaner->SetActive(false);
    Global::LogEvent("OnClickPlay", "Game_Banner", ShownValue());
    if (m_currentGameID == -1) return;
    const std::string link = BannerAdsData::Instance().GetLink(m_currentGameID);
    // all_of is also true for an empty link, which GetLink returns for an unknown id.
    const bool blank = std::all_of(link.begin(), link.end(), [](unsigned char c) { return std::isspace(c) != 0; });
    // The link opener takes only https: and store links: the server cannot start anything else.
    if (!blank) Services::Links().OpenURL(link);
}

void BannerAds::OnClickClose() {
    if (m_panelBaner) m_panelBaner->SetActive(false);
}

}  // namespace Cubrix
