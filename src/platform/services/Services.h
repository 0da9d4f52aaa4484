#pragma once
// The phone-style services the game calls, each behind its own small interface. The program
// installs the implementations of the platform it was built for (the desktop's, or the browser's
// in the web build), the headless runner the headless twins; game code only includes this header
// and the interface it uses.
//
//   Services::Http().Get({ContentServer::Url("/Tarnwell/AndroidVersion")}, onDone, this);
//   Services::Links().OpenURL(link);
//   Services::AnalyticsLog().LogEvent("ShowBanner", "Game_Banner", "01");
//   Services::Sharing().Show(request);                    // see ShareSheet.h
//   std::unique_ptr<WebView> view = Services::WebPages().Create();   // see WebView.h
//   Services::Ads().Load(AdFormat::Rewarded, unitId, onLoaded);   // answers on a worker thread
//
// A test reaches a twin by its type: dynamic_cast<HttpClientHeadless&>(Services::Http()).
// A port to a phone adds a third set of implementations here (see the README).

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Subsystem.h"
#include "platform/net/HttpClient.h"
#include "platform/services/Advertising.h"
#include "platform/services/Analytics.h"
#include "platform/services/DeviceStatus.h"
#include "platform/services/GameServices.h"
#include "platform/services/LocalNotifications.h"
#include "platform/services/ReviewPrompt.h"
#include "platform/services/ShareSheet.h"
#include "platform/services/UrlOpener.h"
#include "platform/services/WebView.h"

namespace Cubrix {

class MainThreadQueue;
class Runtime;

enum class ServiceBackends { Headless, Desktop };

class Services : public Subsystem {
public:
    // Joins `runtime`'s frame (shows due reminders, answers scripted requests) and becomes current
    // until destroyed. Desktop services need a runtime for its main-thread queue.
    Services(Runtime* runtime, ServiceBackends backends);
    ~Services() override;
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    // The current set; a headless set without a frame when no program or runner made one.
    static Services& Current();
    static HttpClient& Http() { return *Current().m_http; }
    static UrlOpener& Links() { return *Current().m_links; }
    static LocalNotifications& Notifications() { return *Current().m_notifications; }
    static ReviewPrompt& Review() { return *Current().m_review; }
    static GameServices& Games() { return *Current().m_games; }
    static Analytics& AnalyticsLog() { return *Current().m_analytics; }
    static DeviceStatus& Device() { return *Current().m_device; }
    static ShareSheet& Sharing() { return *Current().m_sharing; }
    static WebViewService& WebPages() { return *Current().m_webPages; }
    static AdvertisingService& Ads() { return *Current().m_ads; }

    ServiceBackends backends() const { return m_backends; }
    void BeginFrame() override;

private:
    // The real set of the platform the program was built for: ServicesDesktop.cpp or ServicesWeb.cpp.
    void InstallPlatformSet(MainThreadQueue& mainThread);

    Runtime* m_runtime;
    ServiceBackends m_backends;
    Services* m_previous = nullptr;
    std::unique_ptr<HttpClient> m_http;
    std::unique_ptr<UrlOpener> m_links;
    std::unique_ptr<LocalNotifications> m_notifications;
    std::unique_ptr<ReviewPrompt> m_review;
    std::unique_ptr<GameServices> m_games;
    std::unique_ptr<Analytics> m_analytics;
    std::unique_ptr<DeviceStatus> m_device;
    std::unique_ptr<ShareSheet> m_sharing;
    std::unique_ptr<WebViewService> m_webPages;
    std::unique_ptr<AdvertisingService> m_ads;
    std::function<void()> m_headlessHttpUpdate;
};

}  // namespace Cubrix
