/*
 * Stands in for an ad network inside the process. A load draws its delay and its outcome from the
 * shared core on the calling thread, then queues the answer for the worker. A loaded full-screen
 * advertisement goes to the presenter once, and what the viewer does comes back through the same
 * queue as events. Advertisements, banners and consent forms lock their weak pointer to the core
 * before they touch the presenter or the queue. A banner needs a successful load before it can be
 * shown or hidden.
 */
#include "platform/services/AdvertisingLocal.h"

#include <mutex>
#include <random>

#include "platform/prefs/PlayerPrefs.h"
#include "platform/services/AdEventThread.h"

namespace Cubrix {

const char* AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::AppOpen: return "AppOpen";
        case AdFormat::Interstitial: return "Interstitial";
        case AdFormat::Rewarded: return "Rewarded";
    }
    // Reached just by a value outside the enum. Without a default case, compilers can warn when a
    // new format is not handled.
    return "?";
}

// Shared with the advertisements, which hold it weakly: an advertisement that outlives the service
// fails to show instead of reaching a presenter that is gone. Worker tasks never hold it, so the
// worker is always joined from outside.
struct AdvertisingLocal::Core {
    std::unique_ptr<AdPresenter> presenter;
    AdLoadTiming timing;
    std::mt19937 random{std::random_device{}()};
    // Scripted failures by slot: 0 to 2 are the AdFormat values and 3 is kBannerSlot, hence four
    // entries. A fourth format would land on the banner's slot unless both constants move.
    std::array<std::pair<int, std::string>, 4> failures{};
    // Last member: joined first, while the rest is still whole.
    AdEventThread events;

    // Main thread. The delay and the outcome of one load: an empty text is a success.
    std::pair<float, std::string> NextLoad(int slot, const std::string& unitId) {
        // The upper bound is raised to the lower one because the distribution requires min <= max:
        // 0.4 and 0.2 give a delay of 0.4.
        const float delay = std::uniform_real_distribution<float>(timing.minSeconds, std::max(timing.minSeconds, timing.maxSeconds))(random);
        if (unitId.empty()) return {delay, "Ad unit id is empty."};
        // An empty unit id has already returned, so it does not use up a scripted failure. With a
        // count of 2, the next two loads in this slot fail and the third goes on to the random
        // chance.
        auto& [count, message] = failures[static_cast<size_t>(slot)];
        if (count > 0) {
            --count;
            return {delay, message};
        }
        // With a chance of 0.25, a draw of 0.1 fails the load and one of 0.6 lets it succeed.
        if (timing.failureChance > 0.0f && std::uniform_real_distribution<float>(0.0f, 1.0f)(random) < timing.failureChance)
            return {delay, "No fill."};
        return {delay, {}};
    }
};

namespace {

class LocalFullScreenAd : public FullScreenAd {
public:
    LocalFullScreenAd(std::weak_ptr<AdvertisingLocal::Core> core, AdFormat format) : m_core(std::move(core)), m_format(format) {}

    AdFormat format() const override { return m_format; }

    void SetEvents(Events events) override {
        std::lock_guard lock(m_mutex);
        m_events = std::move(events);
    }

    bool CanShowAd() const override {
        std::lock_guard lock(m_mutex);
        return !m_shown && !m_destroyed && !m_core.expired();
    }

    void Show(std::function<void(const AdReward&)> onEarned) override {
        const std::shared_ptr<AdvertisingLocal::Core> core = m_core.lock();
        if (!core) return;
        Events events;
        std::string refusal;
        {
            std::lock_guard lock(m_mutex);
            // Copied so that the callbacks run without the lock, which a handler calling back into
            // this advertisement would need. A later SetEvents does not change this showing.
            events = m_events;
            if (m_destroyed) refusal = "The ad has been destroyed.";
            else if (m_shown) refusal = "The ad has already been shown.";
            // Set under the same lock as the tests above, so of two calls just the first reaches
            // the presenter.
            m_shown = true;
        }
        if (!refusal.empty()) {
            core->events.Post([failed = events.failedToShow, refusal] { if (failed) failed(refusal); });
            return;
        }
        std::weak_ptr<AdvertisingLocal::Core> weakCore = core;
        // Holds the core weakly because a presenter may keep this callback, as HeadlessAdViewer
        // does. A shared pointer would close a cycle from core to presenter to callback and back,
        // and the core would not be freed.
        auto raise = [weakCore](std::function<void()> event) {
            if (auto live = weakCore.lock(); live && event) live->events.Post(std::move(event));
        };
        core->presenter->ShowFullScreen(
            m_format,
            [raise, onEarned = std::move(onEarned)] {
                // Handed over for every format; the presenter decides whether the reward was
                // earned. The reward itself is fixed at one "Reward".
                if (onEarned) raise([onEarned] { onEarned(AdReward{"Reward", 1.0}); });
            },
            [raise, closed = events.closed] { raise(closed); });
        // One task for all three, so they are raised in this order with no other event in between.
        core->events.Post([events] {
            if (events.opened) events.opened();
            if (events.impression) events.impression();
            if (events.paid) events.paid("USD", 0);
        });
    }

    void Destroy() override {
        std::lock_guard lock(m_mutex);
        // Marks the object only: an advertisement already on screen stays there until the
        // presenter closes it, and its callbacks still arrive.
        m_destroyed = true;
    }

private:
    std::weak_ptr<AdvertisingLocal::Core> m_core;
    const AdFormat m_format;
    mutable std::mutex m_mutex;
    Events m_events;
    bool m_shown = false;
    bool m_destroyed = false;
};

class LocalBannerView : public BannerView {
public:
    explicit LocalBannerView(std::weak_ptr<AdvertisingLocal::Core> core, std::string unitId)
        : m_core(std::move(core)), m_unitId(std::move(unitId)) {}

    void SetEvents(std::function<void()> onLoaded, std::function<void(const std::string&)> onLoadFailed) override {
        std::lock_guard lock(m_mutex);
        m_onLoaded = std::move(onLoaded);
        m_onLoadFailed = std::move(onLoadFailed);
    }

    void LoadAd() override {
        const auto core = m_core.lock();
        if (!core) return;
        const auto [delay, outcome] = core->NextLoad(AdvertisingLocal::kBannerSlot, m_unitId);
        const std::string error = outcome;
        std::function<void()> loaded;
        std::function<void(const std::string&)> failed;
        {
            std::lock_guard lock(m_mutex);
            // Taken when the load starts, so SetEvents has to come before LoadAd for its callbacks
            // to hear of this load.
            loaded = m_onLoaded;
            failed = m_onLoadFailed;
            // Follows the latest load and is set before the delayed event is raised. A failed
            // reload clears it, and SetVisible then ignores calls until a load succeeds.
            m_loaded = error.empty();
        }
        core->events.Post(
            [loaded, failed, error] {
                if (error.empty() && loaded) loaded();
                if (!error.empty() && failed) failed(error);
            },
            delay);
    }

    void Show() override { SetVisible(true); }
    void Hide() override { SetVisible(false); }

    void Destroy() override {
        {
            std::lock_guard lock(m_mutex);
            // A repeated Destroy ends here, so the presenter is told once. The lock is released
            // before the presenter is called.
            if (m_destroyed) return;
            m_destroyed = true;
        }
        if (const auto core = m_core.lock()) core->presenter->DestroyBanner();
    }

private:
    void SetVisible(bool visible) {
        {
            std::lock_guard lock(m_mutex);
            if (m_destroyed || !m_loaded) return;
        }
        if (const auto core = m_core.lock()) core->presenter->ShowBanner(visible);
    }

    std::weak_ptr<AdvertisingLocal::Core> m_core;
    const std::string m_unitId;
    std::mutex m_mutex;
    std::function<void()> m_onLoaded;
    std::function<void(const std::string&)> m_onLoadFailed;
    bool m_loaded = false;
    bool m_destroyed = false;
};

class LocalConsentForm : public ConsentForm {
public:
    explicit LocalConsentForm(std::weak_ptr<AdvertisingLocal::Core> core) : m_core(std::move(core)) {}

    void Show(std::function<void(const std::string&)> onDismissed) override {
        const auto core = m_core.lock();
        if (!core) return;
        std::weak_ptr<AdvertisingLocal::Core> weakCore = core;
        core->presenter->AskConsent([weakCore, onDismissed = std::move(onDismissed)](bool agreed) {
            // Stored before the dismissal is queued, so consentStatus already reports Obtained
            // when onDismissed runs. The answer is kept even if the service has gone by then.
            PlayerPrefs::SetInt(AdvertisingLocal::kConsentKey, agreed ? 1 : 0);
            PlayerPrefs::Save();
            if (auto live = weakCore.lock(); live && onDismissed)
                live->events.Post([onDismissed] { onDismissed(std::string()); });
        });
    }

private:
    std::weak_ptr<AdvertisingLocal::Core> m_core;
};

}  // namespace

AdvertisingLocal::AdvertisingLocal(std::unique_ptr<AdPresenter> presenter, AdLoadTiming timing)
    : m_core(std::make_shared<Core>()) {
    m_core->presenter = std::move(presenter);
    m_core->timing = timing;
}

// Drops the one lasting strong reference. The core goes with it, and the weak pointers in
// surviving advertisements expire.
AdvertisingLocal::~AdvertisingLocal() = default;

void AdvertisingLocal::FailNextLoads(AdFormat format, int count, std::string message) {
    // Replaces what was scripted for the format rather than adding to it: 3 followed by 1 leaves
    // one failure. The message must not be empty, since an empty text means success.
    m_core->failures[static_cast<size_t>(format)] = {count, std::move(message)};
}

void AdvertisingLocal::FailNextBannerLoads(int count, std::string message) {
    m_core->failures[kBannerSlot] = {count, std::move(message)};
}

void AdvertisingLocal::WaitForEvents() { m_core->events.WaitIdle(); }

bool AdvertisingLocal::OnEventThread() const { return m_core->events.IsWorkerThread(); }

AdPresenter& AdvertisingLocal::presenter() { return *m_core->presenter; }

void AdvertisingLocal::RequestConsentInfoUpdate(bool, std::function<void(const std::string&)> onDone) {
    // The age flag has no effect here; the update succeeds after the shortest load delay.
    m_core->events.Post([onDone = std::move(onDone)] { if (onDone) onDone(std::string()); }, m_core->timing.minSeconds);
}

bool AdvertisingLocal::IsConsentFormAvailable() const { return true; }

void AdvertisingLocal::LoadConsentForm(ConsentFormCallback onLoaded) {
    auto form = std::make_shared<LocalConsentForm>(m_core);
    // The queued form carries just a weak pointer, so a waiting task does not keep the core alive.
    m_core->events.Post([onLoaded = std::move(onLoaded), form] { if (onLoaded) onLoaded(form, std::string()); });
}

ConsentStatus AdvertisingLocal::consentStatus() const {
    // Tests that an answer exists, not what it was: a stored 0, meaning declined, also counts as
    // Obtained.
    return PlayerPrefs::HasKey(kConsentKey) ? ConsentStatus::Obtained : ConsentStatus::Required;
}

void AdvertisingLocal::Initialize(std::function<void()> onInitialized) {
    m_core->events.Post([onInitialized = std::move(onInitialized)] { if (onInitialized) onInitialized(); },
                        m_core->timing.minSeconds);
}

void AdvertisingLocal::Load(AdFormat format, const std::string& unitId, LoadCallback onLoaded) {
    const auto [delay, outcome] = m_core->NextLoad(static_cast<int>(format), unitId);
    // A plain copy for the lambda below, as C++17 does not allow a structured binding to be
    // captured.
    const std::string error = outcome;
    std::shared_ptr<FullScreenAd> ad;
    // Stays null on failure, so the callback gets either an advertisement or an error text.
    if (error.empty()) ad = std::make_shared<LocalFullScreenAd>(m_core, format);
    m_core->events.Post([onLoaded = std::move(onLoaded), ad, error] { if (onLoaded) onLoaded(ad, error); }, delay);
}

std::shared_ptr<BannerView> AdvertisingLocal::CreateBanner(const std::string& unitId) {
    return std::make_shared<LocalBannerView>(m_core, unitId);
}

}  // namespace Cubrix
