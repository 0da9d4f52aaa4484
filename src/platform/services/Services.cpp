/*
 * Builds one set of services, headless or the platform's own, and makes it the set the static
 * accessors reach. Sets stack through g_current and m_previous, so they must be destroyed in
 * reverse order of creation. A runtime, when given, has the set as a subsystem for its frames;
 * BeginFrame() then answers headless requests before it updates the reminders.
 */
#include "platform/services/Services.h"

#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/net/HttpClientHeadless.h"
#include "platform/services/AdvertisingHeadless.h"
#include "platform/services/AnalyticsHeadless.h"
#include "platform/services/DeviceStatusHeadless.h"
#include "platform/services/GameServicesHeadless.h"
#include "platform/services/LocalNotificationsHeadless.h"
#include "platform/services/ReviewPromptHeadless.h"
#include "platform/services/ShareSheetHeadless.h"
#include "platform/services/UrlOpenerHeadless.h"
#include "platform/services/WebPagesHeadless.h"

namespace Cubrix {

namespace {
Services* g_current = nullptr;
}  // namespace

Services::Services(Runtime* runtime, ServiceBackends backends) : m_runtime(runtime), m_backends(backends) {
    if (backends == ServiceBackends::Desktop) {
        if (!runtime) {
            Log::Error("Desktop services need a runtime");
            std::abort();
        }
        InstallPlatformSet(runtime->mainThread());
    } else {
        auto http = std::make_unique<HttpClientHeadless>();
        // Captured while the pointer still has its concrete type. Moving the unique_ptr leaves the
        // object where it is, so the lambda stays valid as long as m_http holds it.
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
    if (m_runtime) m_runtime->AddSubsystem(*this);
    m_previous = g_current;
    g_current = this;
}

Services::~Services() {
    if (m_runtime) m_runtime->RemoveSubsystem(*this);
    // A set that is not the current one leaves g_current alone.
    if (g_current == this) g_current = m_previous;
}

Services& Services::Current() {
    if (g_current) return *g_current;
    // The constructor makes this set current, so later calls return above. It joins no runtime, so
    // no frame drives it.
    static Services fallback(nullptr, ServiceBackends::Headless);
    return fallback;
}

void Services::BeginFrame() {
    // Empty for a platform set, which skips this step.
    if (m_headlessHttpUpdate) m_headlessHttpUpdate();
    m_notifications->Update();
}

}  // namespace Cubrix
