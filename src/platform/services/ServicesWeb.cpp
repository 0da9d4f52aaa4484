// The browser's services: fetch, the Notification, Web Share and Wake Lock APIs where the browser
// has them, new tabs for links and pages, and the desktop's local stores in the data folder (which
// the page keeps in IndexedDB).

#include "platform/net/HttpClientFetch.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/services/AdOverlays.h"
#include "platform/services/AdvertisingLocal.h"
#include "platform/services/AnalyticsFile.h"
#include "platform/services/DeviceStatusWeb.h"
#include "platform/services/GameServicesLocal.h"
#include "platform/services/LocalNotificationsWeb.h"
#include "platform/services/ReviewPromptDesktop.h"
#include "platform/services/Services.h"
#include "platform/services/ShareSheetWeb.h"
#include "platform/services/UrlOpenerWeb.h"
#include "platform/services/WebPagesBrowser.h"
#include "platform/storage/AssetFolder.h"
#include "platform/storage/Storage.h"

namespace Cubrix {

void Services::InstallPlatformSet(MainThreadQueue& mainThread) {
    const std::string data = Storage::PersistentDataPath();
    m_http = std::make_unique<HttpClientFetch>(mainThread);
    m_links = std::make_unique<UrlOpenerWeb>();
    m_notifications = std::make_unique<LocalNotificationsWeb>();
    m_review = std::make_unique<ReviewPromptDesktop>(mainThread, *m_links);
    m_games = std::make_unique<GameServicesLocal>(data + "/GameServices.json", mainThread);
    m_analytics = std::make_unique<AnalyticsFile>(data + "/Analytics.jsonl", mainThread);
    m_device = std::make_unique<DeviceStatusWeb>(*m_http);
    m_sharing = std::make_unique<ShareSheetWeb>();
    m_webPages = std::make_unique<WebPagesBrowser>(mainThread, *m_links);
    // The house advertisements, from the asset folder: nothing is downloaded or run.
    AdLoadTiming timing;
    timing.failureChance = PlayerPrefs::GetFloat(AdvertisingLocal::kFailureChanceKey, 0.0f);
    m_ads = std::make_unique<AdvertisingLocal>(std::make_unique<AdOverlays>(AssetFolder::File("house-ads")), timing);
}

}  // namespace Cubrix
