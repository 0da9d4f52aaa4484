/*
 * Shows one promotion picture per panel at most. Start hides the panel and launches a coroutine
 * that loads the banner data, rolls the chance, waits for loading screens to go and then calls
 * ShowBanner. The picked game and banner numbers stay in the component, where the click handler
 * and the analytics value read them.
 */
#include "ads/BannerAds.h"

#include <algorithm>
#include <cctype>

#include "ads/BannerAds_Data.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/services/Services.h"
#include "platform/ui/Image.h"
#include "shell/Global.h"
#include "shell/Start_Menu.h"
#include "shell/UI_Controller.h"

namespace Cubrix {

void BannerAds::Start() {
    if (m_PanelBaner) m_PanelBaner->SetActive(false);
    StartCoroutine(IE_BannerAds());
}

bool BannerAds::MayShow(int gameStarted, int shownThisRun) {
    // Runs 1 to 5 show nothing and run 6 is the first that may; a fifth banner still passes with 4
    // shown, a sixth does not.
    return gameStarted > kFirstRunsWithoutBanners && shownThisRun < kShowsPerRun;
}

Routine BannerAds::IE_BannerAds() {
    BannerAds_Data& data = BannerAds_Data::Instance();
    // A failing download is tried again after a growing wait, a few times per run.
    while (true) {
        co_await data.IE_GetData();
        if (data.m_CannotShowBanner || data.GaveUp()) co_return;
        if (data.m_IsInitialized) break;
        co_await WaitForSecondsRealtime(BannerAds_Data::RetryDelay(data.m_FailedLoads));
    }
    // The draw covers 0 to 99, so 50 of 100 values pass. A lost roll ends the coroutine, and this
    // panel does not roll again.
    if (Random::Range(0, 100) >= kShowChancePercent || !MayShow(data.m_GameStarted, data.m_BannerShowCount)) co_return;
    co_await WaitForSecondsRealtime(Random::Range(3.0f, 10.0f));
    co_await WaitForSecondsRealtime(1.0f);
    while (!NoLoadingScreenUp()) co_await WaitForSecondsRealtime(1.0f);
    ShowBanner();
}

bool BannerAds::NoLoadingScreenUp() {
    if (const Start_Menu* menu = Start_Menu::m_Instance.get()) return !(menu->m_Loading && menu->m_Loading->activeSelf());
    // With neither a menu nor a HUD the answer is false, so the caller keeps waiting.
    const UI_Controller* hud = Global::uiController.get();
    return hud && !(hud->loadingScreen && hud->loadingScreen->activeSelf());
}

std::string BannerAds::ShownValue() const { return std::to_string(m_CurrentGameID) + std::to_string(m_CurrentBannerID); }

void BannerAds::ShowBanner() {
    BannerAds_Data& data = BannerAds_Data::Instance();
    ++data.m_BannerShowCount;
    // Fills both numbers, so it must run before ShownValue is logged.
    std::shared_ptr<Sprite> picture = data.GetRndBanner(m_CurrentGameID, m_CurrentBannerID);
    if (m_Screen) m_Screen->sprite = picture;
    Global::LogEvent("ShowBanner", "Game_Banner", ShownValue());
    if (m_PanelBaner) m_PanelBaner->SetActive(true);
}

void BannerAds::OnClickPlay() {
    if (m_PanelBaner) m_PanelBaner->SetActive(false);
    Global::LogEvent("OnClickPlay", "Game_Banner", ShownValue());
    if (m_CurrentGameID == -1) return;
    const std::string link = BannerAds_Data::Instance().GetLink(m_CurrentGameID);
    // An empty link counts as blank too, since all_of is true for an empty range.
    const bool blank = std::all_of(link.begin(), link.end(), [](unsigned char c) { return std::isspace(c) != 0; });
    // The link opener takes only https: and store links: the server cannot start anything else.
    if (!blank) Services::Links().OpenURL(link);
}

void BannerAds::OnClickClose() {
    if (m_PanelBaner) m_PanelBaner->SetActive(false);
}

}  // namespace Cubrix
