/*
 * Builds one set of platform services, either desktop or headless, and makes it the current set.
 * Instances form a stack through m_previous: the constructor puts itself on top and the destructor
 * brings back the one before, so nested instances have to end in reverse order. With a runtime the
 * object is also registered as a subsystem, and BeginFrame is its per-frame step.
 */
#include "platform/services/Services.h"

#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/net/HttpClientCurl.h"
#include "platform/net/HttpClientHeadless.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/services/AdOverlays.h"
#include "platform/services/AdvertisingHeadless.h"
#include "platform/services/AnalyticsFile.h"
#include "platform/services/AnalyticsHeadless.h"
#include "platform/services/DeviceStatusDesktop.h"
#include "platform/services/DeviceStatusHeadless.h"
#include "platform/services/GameServicesHeadless.h"
#include "platform/services/GameServicesLocal.h"
#include "platform/services/LocalNotificationsDesktop.h"
#include "platform/services/LocalNotificationsHeadless.h"
#include "platform/services/ReviewPromptDesktop.h"
#include "platform/services/ReviewPromptHeadless.h"
#include "platform/services/ShareSheetDesktop.h"
#include "platform/services/ShareSheetHeadless.h"
#include "platform/services/UrlOpenerHeadless.h"
#include "platform/services/UrlOpenerSdl.h"
#include "platform/services/WebPagesBrowser.h"
#include "platform/services/WebPagesHeadless.h"
#include "platform/storage/AssetFolder.h"
#include "platform/storage/Storage.h"

namespace Cubrix {

namespace {
Services* g_current = nullptr;
}  // namespace

Services::Services(Runtime* runtime, ServiceBackends backends) : m_runtime(runtime), m_backends(backends) {
    if (backends == ServiceBackends::Desktop) {
        // The desktop branch takes its main-thread queue from the runtime, so it cannot go on
        // without one; the headless set accepts null.
        if (!runtime) {
            Log::Error("Desktop services need a runtime");
            std::abort();
        }
        MainThreadQueue& mainThread = runtime->mainThread();
        const std::string data = Storage::PersistentDataPath();
        // m_http and m_links are created before the services below that are built with *m_http or
        // *m_links; created later, they would still be null there.
        m_http = std::make_unique<HttpClientCurl>(mainThread);
        m_links = std::make_unique<UrlOpenerSdl>();
        m_notifications = std::make_unique<LocalNotificationsDesktop>();
        m_review = std::make_unique<ReviewPromptDesktop>(mainThread, *m_links);
        m_games = std::make_unique<GameServicesLocal>(data + "/GameServices.json", mainThread);
        m_analytics = std::make_unique<AnalyticsFile>(data + "/Analytics.jsonl", mainThread);
        m_device = std::make_unique<DeviceStatusDesktop>(*m_http);
        m_sharing = std::make_unique<ShareSheetDesktop>();
        m_webPages = std::make_unique<WebPagesBrowser>(mainThread, *m_links);
        AdLoadTiming timing;
        // Without a stored preference the failure chance is 0.
        timing.failureChance = PlayerPrefs::GetFloat(AdvertisingLocal::kFailureChanceKey, 0.0f);
        m_ads = std::make_unique<AdvertisingLocal>(std::make_unique<AdOverlays>(AssetFolder::File("house-ads")), timing);
    } else {
        auto http = std::make_unique<HttpClientHeadless>();
        // Takes the raw pointer before the move below. It stays valid afterwards, since moving a
        // unique_ptr hands over ownership and leaves the object where it is.
        m_headlessHttpUpdate = [client = http.get()] { client->Update(); };
        m_http = std::move(http);
        m_links = std::make_unique<UrlOpenerHeadless>();
        m_notifications = std::make_unique<LocalNotificationsHeadless>();
        m_review = std::make_unique<ReviewPromptHeadless>();
        m_games = std::make_unique<GameServicesHeadless>();
        m_analytics = std::make_unique<AnalyticsHeadless>();
        m_device = std::make_unique<DeviceStatusHeadless>();
        m_sharing = std::make_unique<ShareSheetHeadless>();
        m_webPages = std::make_unique<WebPagesHeadless>();
        m_ads = std::make_unique<AdvertisingHeadless>();
    }
    // Registered once the services exist, because BeginFrame uses m_notifications without a null
    // check.
    if (m_runtime) m_runtime->AddSubsystem(*this);
    m_previous = g_current;
    g_current = this;
}

Services::~Services() {
    if (m_runtime) m_runtime->RemoveSubsystem(*this);
    // An instance that is not the current one leaves the current one in place.
    if (g_current == this) g_current = m_previous;
}

Services& Services::Current() {
    if (g_current) return *g_current;
    // Built on the first call that finds no current set. Its constructor sets g_current, so later
    // calls return through the line above.
    static Services fallback(nullptr, ServiceBackends::Headless);
    return fallback;
}

void Services::BeginFrame() {
    // Set in the headless branch alone, so on the desktop this step is skipped.
    if (m_headlessHttpUpdate) m_headlessHttpUpdate();
    m_notifications->Update();
}

}  // namespace Cubrix
