#pragma once
// The headless advertising service: loads answer at once, yet still on the worker thread as a phone
// SDK's do; a test plays the viewer (watch to the end or close early, answer the consent form).
//
//   auto& ads = dynamic_cast<AdvertisingHeadless&>(Services::Ads());
//   ads.WaitForEvents(); runner.Step();               // raised, then handed to the main thread
//   ads.viewer().FinishShowing(/*watchedToEnd=*/true);

#include <optional>

#include "platform/services/AdvertisingLocal.h"

namespace Cubrix {

class HeadlessAdViewer : public AdPresenter {
public:
    std::optional<AdFormat> showing() const { return m_showing; }
    int shows() const { return m_shows; }
    bool bannerVisible() const { return m_bannerVisible; }
    int consentAsked() const { return m_consentAsked; }

    // Ends the advertisement on screen; a rewarded one watched to the end earns its reward first.
    void FinishShowing(bool watchedToEnd) {
        if (!m_showing) return;
        const bool rewarded = *m_showing == AdFormat::Rewarded;
        m_showing.reset();
        auto earned = std::move(m_onEarned);
        auto closed = std::move(m_onClosed);
        if (watchedToEnd && rewarded && earned) earned();
        if (closed) closed();
    }
    void AnswerConsent(bool agreed) {
        if (auto answer = std::move(m_onConsent)) answer(agreed);
    }

    void ShowFullScreen(AdFormat format, std::function<void()> onEarned, std::function<void()> onClosed) override {
        m_showing = format;
        ++m_shows;
        m_onEarned = std::move(onEarned);
        m_onClosed = std::move(onClosed);
    }
    void ShowBanner(bool visible) override { m_bannerVisible = visible; }
    void DestroyBanner() override { m_bannerVisible = false; }
    void AskConsent(std::function<void(bool agreed)> onAnswer) override {
        ++m_consentAsked;
        m_onConsent = std::move(onAnswer);
    }

private:
    std::optional<AdFormat> m_showing;
    int m_shows = 0;
    bool m_bannerVisible = false;
    int m_consentAsked = 0;
    std::function<void()> m_onEarned, m_onClosed;
    std::function<void(bool)> m_onConsent;
};

class AdvertisingHeadless : public AdvertisingLocal {
public:
    AdvertisingHeadless() : AdvertisingLocal(std::make_unique<HeadlessAdViewer>(), AdLoadTiming{0.0f, 0.0f, 0.0f}) {}
    HeadlessAdViewer& viewer() { return static_cast<HeadlessAdViewer&>(presenter()); }
};

}  // namespace Cubrix
