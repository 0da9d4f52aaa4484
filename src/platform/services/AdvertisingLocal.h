#pragma once
// The advertising service of a machine without an ad network: the game's own house advertisements,
// loaded with the delays and the failures of a network and raised on a worker thread as a phone
// SDK raises them. A presenter puts them on screen: the desktop overlays, or in the headless twin a
// test playing the viewer.

#include <array>
#include <memory>
#include <string>

#include "platform/services/Advertising.h"

namespace Cubrix {

// What a viewer sees and does. Every call and every answer is on the main thread.
class AdPresenter {
public:
    virtual ~AdPresenter() = default;
    // `onEarned` (rewarded only) once it has been watched to the end; `onClosed` when it goes away.
    virtual void ShowFullScreen(AdFormat format, std::function<void()> onEarned, std::function<void()> onClosed) = 0;
    virtual void ShowBanner(bool visible) = 0;
    virtual void DestroyBanner() = 0;
    virtual void AskConsent(std::function<void(bool agreed)> onAnswer) = 0;
};

struct AdLoadTiming {
    float minSeconds = 0.4f;
    float maxSeconds = 1.6f;
    float failureChance = 0.0f;  // of each load, 0 to 1
};

class AdvertisingLocal : public AdvertisingService {
public:
    // The plain preference that keeps the consent answer: 1 agreed, 0 declined.
    static constexpr const char* kConsentKey = "AdsConsent";
    // Plain preference: the chance (0 to 1) that a load fails, to try the game's failure paths.
    static constexpr const char* kFailureChanceKey = "AdsFailureChance";
    static constexpr int kBannerSlot = 3;

    AdvertisingLocal(std::unique_ptr<AdPresenter> presenter, AdLoadTiming timing);
    ~AdvertisingLocal() override;

    // The next `count` loads of `format` fail with `message`.
    void FailNextLoads(AdFormat format, int count, std::string message = "No fill.");
    void FailNextBannerLoads(int count, std::string message = "No fill.");
    // Blocks until every event queued so far has been raised.
    void WaitForEvents();
    bool OnEventThread() const;

    void RequestConsentInfoUpdate(bool underAgeOfConsent, std::function<void(const std::string& error)> onDone) override;
    bool IsConsentFormAvailable() const override;
    void LoadConsentForm(ConsentFormCallback onLoaded) override;
    ConsentStatus consentStatus() const override;
    void Initialize(std::function<void()> onInitialized) override;
    void Load(AdFormat format, const std::string& unitId, LoadCallback onLoaded) override;
    std::shared_ptr<BannerView> CreateBanner(const std::string& unitId) override;

    struct Core;

protected:
    AdPresenter& presenter();

private:
    std::shared_ptr<Core> m_core;
};

}  // namespace Cubrix
