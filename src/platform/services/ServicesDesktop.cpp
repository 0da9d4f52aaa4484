// The desktop's services: libcurl, libnotify, SDL's link opener and files in the data folder.

#include "platform/net/HttpClientCurl.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/services/AdOverlays.h"
#include "platform/services/AdvertisingLocal.h"
#include "platform/services/AnalyticsFile.h"
#include "platform/services/DeviceStatusDesktop.h"
#include "platform/services/GameServicesLocal.h"
#include "platform/services/LocalNotificationsDesktop.h"
#include "platform/services/ReviewPromptDesktop.h"
#include "platform/services/Services.h"
#include "platform/services/ShareSheetDesktop.h"
#include "platform/services/UrlOpenerSdl.h"
#include "platform/services/WebPagesBrowser.h"
#include "platform/storage/AssetFolder.h"
#include "platform/storage/Storage.h"

namespace Cubrix {

// Runs inside the Services constructor before g_current is set, so a service built here that
// called a static accessor would reach the previous set or the fallback, not this one. The order
// matters too: m_links and m_http are dereferenced below and must be filled before the services
// that take them.
void Services::InstallPlatformSet(MainThreadQueue& mainThread) {
    const std::string data = Storage::PersistentDataPath();
    m_http = std::make_unique<HttpClientCurl>(mainThread);
    m_links = std::make_unique<UrlOpenerSdl>();
    m_notifications = std::make_unique<LocalNotificationsDesktop>();
    // Keeps a reference to the link opener. m_links is declared before m_review, so it is
    // destroyed after it.
    m_review = std::make_unique<ReviewPromptDesktop>(mainThread, *m_links);
    m_games = std::make_unique<GameServicesLocal>(data + "/GameServices.json", mainThread);
    m_analytics = std::make_unique<AnalyticsFile>(data + "/Analytics.jsonl", mainThread);
    m_device = std::make_unique<DeviceStatusDesktop>(*m_http);
    m_sharing = std::make_unique<ShareSheetDesktop>();
    m_webPages = std::make_unique<WebPagesBrowser>(mainThread, *m_links);
    AdLoadTiming timing;
    // Without a stored value the chance is 0.
    timing.failureChance = PlayerPrefs::GetFloat(AdvertisingLocal::kFailureChanceKey, 0.0f);
    // The advertising service takes ownership of the overlays.
    m_ads = std::make_unique<AdvertisingLocal>(std::make_unique<AdOverlays>(AssetFolder::File("house-ads")), timing);
}

}  // namespace Cubrix
