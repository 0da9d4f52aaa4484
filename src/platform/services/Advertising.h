#pragma once
// The advertising SDK, behind the operations the game uses: consent, initialise, load app-open,
// interstitial and rewarded advertisements for a unit id, show and destroy them, and a banner strip.
// Like the phone SDKs, every callback and event arrives on a worker thread: move it to the main
// thread before it touches game state.
//
//   Services::Ads().Initialize([] { /* worker thread */ });
//   Services::Ads().Load(AdFormat::Rewarded, unitId, [](std::shared_ptr<FullScreenAd> ad, const std::string& error) {
//       mainThread.Post([ad] { /* hold it, SetEvents, later Show */ });
//   });

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Cubrix {

enum class AdFormat { AppOpen, Interstitial, Rewarded };
enum class ConsentStatus { Unknown, Required, NotRequired, Obtained };

const char* AdFormatName(AdFormat format);

struct AdReward {
    std::string type;
    double amount = 0.0;
};

// A loaded full-screen advertisement. Show and SetEvents on the main thread; events come on a worker.
class FullScreenAd {
public:
    struct Events {
        std::function<void()> opened;
        std::function<void()> closed;
        std::function<void(const std::string& message)> failedToShow;
        std::function<void()> impression;
        std::function<void(const std::string& currency, int64_t valueMicros)> paid;
    };

    virtual ~FullScreenAd() = default;
    virtual AdFormat format() const = 0;
    virtual void SetEvents(Events events) = 0;
    // Loaded, not shown yet and not destroyed.
    virtual bool CanShowAd() const = 0;
    // A rewarded advertisement calls `onEarned` when it has been watched to the end.
    virtual void Show(std::function<void(const AdReward&)> onEarned = {}) = 0;
    virtual void Destroy() = 0;
};

// The banner strip at the top of the screen. Calls on the main thread; events come on a worker.
class BannerView {
public:
    virtual ~BannerView() = default;
    virtual void SetEvents(std::function<void()> onLoaded, std::function<void(const std::string& message)> onLoadFailed) = 0;
    virtual void LoadAd() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
};

class ConsentForm {
public:
    virtual ~ConsentForm() = default;
    // Main thread; `onDismissed` gets an empty text when the form closed normally.
    virtual void Show(std::function<void(const std::string& error)> onDismissed) = 0;
};

class AdvertisingService {
public:
    using LoadCallback = std::function<void(std::shared_ptr<FullScreenAd> ad, const std::string& error)>;
    using ConsentFormCallback = std::function<void(std::shared_ptr<ConsentForm> form, const std::string& error)>;

    virtual ~AdvertisingService() = default;

    // `onDone` gets an empty text on success.
    virtual void RequestConsentInfoUpdate(bool underAgeOfConsent, std::function<void(const std::string& error)> onDone) = 0;
    virtual bool IsConsentFormAvailable() const = 0;
    virtual void LoadConsentForm(ConsentFormCallback onLoaded) = 0;
    virtual ConsentStatus consentStatus() const = 0;

    virtual void Initialize(std::function<void()> onInitialized) = 0;
    // Either `ad` or a non-empty `error`; an empty unit id fails.
    virtual void Load(AdFormat format, const std::string& unitId, LoadCallback onLoaded) = 0;
    virtual std::shared_ptr<BannerView> CreateBanner(const std::string& unitId) = 0;
};

}  // namespace Cubrix
