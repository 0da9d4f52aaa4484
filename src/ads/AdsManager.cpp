/*
 * Keeps a consent form, an app-open ad, an interstitial, a banner and a rewarded video loaded
 * through Services::Ads(), and decides when each may be shown. Callbacks from the service change
 * the manager's state through MainHop, which queues the work for the main thread and drops it once
 * the manager is gone. Start makes the hop first, then asks for consent, initializes the service
 * and fills the link functions that other features call. Full-screen ads share a cycle of load,
 * show and load again, with failed loads retried after growing delays. For a rewarded video,
 * m_zone and m_rewardOverride remember what to pay until the ad closes.
 */
#include "ads/AdsManager.h"

#include <algorithm>

#include "ads/PauseAdsWithVideosManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/services/Services.h"
#include "player/AdLinks.h"
#include "rewards/ChestGameManager.h"
#include "rewards/DailyQuests.h"
#include "rewards/FortuneWheelManager.h"
#include "rewards/RewardLinks.h"
#include "rewards/TreasureController.h"
#include "shell/WebPageView.h"
#include "shell/StartMenuLinks.h"
#include "shop/ShopController.h"
#include "state/Global.h"

namespace Cubrix {

namespace {
constexpr float kFirstRetrySeconds = 5.0f;
constexpr float kLongestRetrySeconds = 60.0f;

// The wait doubles with each failure in a row: 1 gives 5 seconds, 2 gives 10, 3 gives 20, 4 gives
// 40. From 5 on the shift stays at 4, and 5 * 16 = 80 is cut to 60. The count must be at least 1,
// since 0 would shift by a negative amount; RetryLoad raises its counter before calling.
float RetryDelay(int failures) {
    return std::min(kLongestRetrySeconds, kFirstRetrySeconds * static_cast<float>(1 << std::min(failures - 1, 4)));
}
}  // namespace

const char* ZoneName(EAdsZone zone) {
    // The zone's numeric value is the index into this table, so the names must stay in the order
    // of EAdsZone. A value past the end is logged as "Count".
    static constexpr const char* names[] = {"DoubleFreeGift",    "FreeGold",    "DoubleFreeGold",    "DoubleDailyGift",
                                            "WheelOfFortune",    "BronzeChest", "DoubleBronzeChest", "SilverChest",
                                            "DoubleSilverChest", "GoldChest",   "DoubleGoldChest",   "DoubleChestGame",
                                            "PauseAds",          "Count"};
    const auto index = static_cast<size_t>(zone);
    return index < std::size(names) ? names[index] : "Count";
}

const char* ButtonName(EAdButtons button) {
    // Indexed by the value of EAdButtons. Besides being logged, these texts are compared with the
    // button name passed to rollAppOpenChance, so a changed spelling here stops that button from
    // matching.
    static constexpr const char* names[] = {"PrivacyPolicyMain", "DailyGiftsMain",  "ShopMain", "SettingMain",
                                            "FacebookMain",      "LoadingMain",     "LoadingGame",
                                            "DailiyGiftsGame",   "ShopGame",        "Cehckpoints"};
    const auto index = static_cast<size_t>(button);
    return index < std::size(names) ? names[index] : "";
}

// The way back from the service's worker thread: posts an action that runs on the main thread while
// the manager lives. The worker only copies this and the queue's lock; it reads nothing else.
struct AdsManager::MainHop {
    MainThreadQueue* queue = nullptr;
    std::weak_ptr<ObjectSlot> manager;

    // The weak slot is locked when the action runs, not when it is posted, so a manager destroyed
    // in between turns the action into nothing. The cast relies on the slot being that of an
    // AdsManager, which holds because Start fills it from the manager itself.
    void Post(std::function<void(AdsManager&)> action) const {
        queue->Post([slot = manager, action = std::move(action)] {
            const std::shared_ptr<ObjectSlot> live = slot.lock();
            if (live && live->object) action(*static_cast<AdsManager*>(live->object));
        });
    }
};

void AdsManager::Start() {
    instance = this;
    DontDestroyOnLoad(gameObject());
    gameObject().SetName(kObjectName);
    // Must exist before the two calls below, because their callbacks capture a copy of m_hop. Each
    // callback's copy keeps the hop alive on its own, even after the manager has gone.
    m_hop = std::make_shared<MainHop>(MainHop{&Runtime::Current().mainThread(), slot()});

    RequestConsent();
    Services::Ads().Initialize([hop = m_hop] {
        hop->Post([](AdsManager& ads) {
            Log::Info("Initialization complete.");
            // The first loads are posted as a further action instead of running inside this one.
            // This hop checks again that the manager is alive before it asks for ads.
            ads.m_hop->Post([](AdsManager& later) {
                later.RequestAppOpenAd();
                later.RequestBanner();
                later.RequestInterstitial();
                later.RequestRewardedVideo();
            });
        });
    });
    // Both values feed CanShowPopup: the start of the run, and how many seconds must pass before
    // interstitials and app-open ads may appear.
    m_startupTime = DateTime::Now();
    m_currentAdDelay = GraceDelayForStartups(Global::GetStartupCount());
    LinkCallers();
}

// The reward features and the shop name their zones with RewardZone, which must keep these values.
static_assert(static_cast<int>(RewardZone::FreeGold) == static_cast<int>(EAdsZone::FreeGold) &&
              static_cast<int>(RewardZone::DoubleFreeGold) == static_cast<int>(EAdsZone::DoubleFreeGold) &&
              static_cast<int>(RewardZone::DoubleChestGame) == static_cast<int>(EAdsZone::DoubleChestGame));

// Fills the function slots through which other features reach advertising without holding the
// manager. The handlers that capture self test it on every call, so one kept after the manager's
// end does nothing.
void AdsManager::LinkCallers() {
    const Ref<AdsManager> self(this);
    RewardLinks::isAdsReady = [self] { return self && self->IsAdsReady(); };
    RewardLinks::showRewardVideo = [self](RewardZone zone) {
        if (self) self->ShowRewardVideo(static_cast<EAdsZone>(zone));
    };
    RewardLinks::showInterstitial = [self] {
        if (self) self->ShowPanelInterstitial();
    };
    // Copies the function assigned just above, so the start menu goes through the same new-player
    // check in ShowPanelInterstitial. The order matters: copied earlier, it would take whatever
    // the slot held before.
    StartMenuLinks::showInterstitial = RewardLinks::showInterstitial;
    RewardLinks::rollShopInterstitial = [self] {
        if (self) self->CheckInterstitialProbability(EAdButtons::ShopGame);
    };
    AdLinks::rollCheckpointsInterstitial = [self] {
        if (self) self->CheckInterstitialProbability(EAdButtons::Cehckpoints);
    };
    WebPageView::showAppOpenAdIfAvailable = [self] {
        if (self) self->ShowAppOpenAdIfAvailable();
    };
    // Captures no manager: SetBannerVisible looks up the current instance at the time of the call.
    WebPageView::showBanner = [](bool enable) { SetBannerVisible(enable); };
    StartMenuLinks::showBanner = WebPageView::showBanner;
    StartMenuLinks::rollAppOpenChance = [self](std::string_view button) {
        // Turns the button's text back into its enum value by comparing it with each name. A text
        // that matches none rolls nothing.
        for (int value = 0; value <= static_cast<int>(EAdButtons::Cehckpoints); ++value)
            if (self && button == ButtonName(static_cast<EAdButtons>(value)))
                self->CheckAppOpenAdProbability(static_cast<EAdButtons>(value));
    };
}

void AdsManager::OnDestroy() {
    // Only the current instance clears the shared links. If another manager has already taken
    // over, the links belong to it and must stay; the banner below is this object's own and is
    // destroyed either way.
    if (instance == this) {
        instance = nullptr;
        RewardLinks::Reset();
        StartMenuLinks::showInterstitial = nullptr;
        StartMenuLinks::rollAppOpenChance = nullptr;
        StartMenuLinks::showBanner = nullptr;
        WebPageView::showAppOpenAdIfAvailable = nullptr;
        WebPageView::showBanner = nullptr;
        AdLinks::Reset();
    }
    if (m_bannerView) m_bannerView->Destroy();
}

// Picks the quiet time in seconds from the startup count: 0 or less, 1 and 2 each have their own
// setting, and from 3 on a single second is enough.
int AdsManager::GraceDelayForStartups(int startupCount) {
    if (startupCount <= 0) return m_afterInstallAdDelay;
    if (startupCount == 1) return m_secondStartupAdDelay;
    if (startupCount == 2) return m_moreStartupsAdDelay;
    return 1;
}

// The gate for interstitials and app-open ads: the quiet time must be over and the count of
// watched videos still below the number that turns these ads off. Rewarded videos do not pass
// through here, as the player asks for them.
bool AdsManager::CanShowPopup() const {
    const Ticks elapsed = DateTime::Now() - m_startupTime;
    return elapsed >= std::chrono::seconds(m_currentAdDelay) && Global::GetVideoCount() < m_videosNeededToDisableAds;
}

// Adds a longer wait for new players: below m_newPlayerStartups startups, nothing is shown until
// m_newPlayerPanelAdDelay seconds into the run. Past that, ShowInterstitial still applies
// CanShowPopup.
void AdsManager::ShowPanelInterstitial() {
    const bool newPlayer = Global::GetStartupCount() < m_newPlayerStartups;
    if (newPlayer && DateTime::Now() - m_startupTime < std::chrono::seconds(m_newPlayerPanelAdDelay)) return;
    ShowInterstitial();
}

// --- Consent -------------------------------------------------------------------------------------

void AdsManager::RequestConsent() {
    // The answer may arrive on the service's thread, so it only posts. An error is logged and ends
    // the consent steps for this request; without one, a form is loaded only when the service has
    // one to offer.
    Services::Ads().RequestConsentInfoUpdate(false, [hop = m_hop](const std::string& error) {
        hop->Post([error](AdsManager& ads) {
            if (!error.empty()) {
                Log::Error(error);
                return;
            }
            if (Services::Ads().IsConsentFormAvailable()) ads.LoadConsentForm();
        });
    });
}

void AdsManager::LoadConsentForm() {
    Services::Ads().LoadConsentForm([hop = m_hop](std::shared_ptr<ConsentForm> form, const std::string& error) {
        hop->Post([form, error](AdsManager& ads) {
            if (!error.empty() || !form) {
                Log::Error(error.empty() ? "Consent form failed to load." : error);
                return;
            }
            // The form is kept even when it is not shown, which is the case for any status other
            // than Required.
            ads.m_consentForm = form;
            if (Services::Ads().consentStatus() != ConsentStatus::Required) return;
            form->Show([hop = ads.m_hop](const std::string& dismissError) {
                hop->Post([dismissError](AdsManager& again) {
                    if (!dismissError.empty()) {
                        Log::Error(dismissError);
                        return;
                    }
                    // Loading again after a dismissal reads the status anew: while it is still
                    // Required the next form is shown, and otherwise the loop ends above. A
                    // dismissal error ends it as well.
                    again.LoadConsentForm();
                });
            });
        });
    });
}

// --- App-open advertisement ----------------------------------------------------------------------

void AdsManager::RequestAppOpenAd() {
    // The old ad is destroyed before its successor is asked for. Until the load succeeds
    // m_appOpenAd is null, and IsAppOpenAdAvailable answers no.
    if (m_appOpenAd) {
        m_appOpenAd->Destroy();
        m_appOpenAd.reset();
    }
    Services::Ads().Load(AdFormat::AppOpen, m_unitIds.appOpen, [loaded = m_hop](std::shared_ptr<FullScreenAd> ad, const std::string& error) {
        loaded->Post([ad, error](AdsManager& ads) {
            if (!error.empty() || !ad) {
                Log::Error(error.empty() ? "App open ad failed to load." : "App open ad failed to load with error: " + error);
                ads.RetryLoad(AdFormat::AppOpen);
                return;
            }
            Log::Info("App open ad loaded.");
            // Success ends the row of failures, so the next failed load waits the shortest delay
            // again.
            ads.m_loadFailures[static_cast<size_t>(AdFormat::AppOpen)] = 0;
            ads.m_appOpenAd = ad;
            // The lifetime counts from the moment the ad is received here, not from the request.
            // IsAppOpenAdAvailable refuses the ad once this time is reached.
            ads.m_appOpenAdExpireTime = DateTime::Now() + APPOPEN_TIMEOUT;
            const std::shared_ptr<MainHop> eventsHop = ads.m_hop;
            FullScreenAd::Events events;
            // The event handlers capture the hop and not the manager, because the ad can report
            // after the manager has been destroyed.
            events.closed = [hop = eventsHop] {
                hop->Post([](AdsManager& a) {
                    Log::Info("Closed app open ad");
                    // isShowingBanner means that a banner has loaded, not that it is visible now.
                    // ShowAppOpenAdIfAvailable hides the view without clearing the flag, which is
                    // how this line knows there is a banner to bring back.
                    if (a.isShowingBanner) a.ShowBanner(true);
                    a.isShowingAppOpenAd = false;
                    a.RequestAppOpenAd();
                });
            };
            events.failedToShow = [hop = eventsHop](const std::string& message) {
                hop->Post([message](AdsManager& a) {
                    Log::Error("Failed to present the ad (reason: " + message + ")");
                    if (a.isShowingBanner) a.ShowBanner(true);
                    a.RequestAppOpenAd();
                });
            };
            events.opened = [hop = eventsHop] {
                hop->Post([](AdsManager& a) {
                    Log::Info("Displayed app open ad");
                    a.isShowingAppOpenAd = true;
                });
            };
            events.impression = [hop = eventsHop] { hop->Post([](AdsManager&) { Log::Info("Recorded ad impression"); }); };
            events.paid = [hop = eventsHop](const std::string& currency, int64_t value) {
                hop->Post([currency, value](AdsManager&) {
                    Log::Info("Received paid event. (currency: " + currency + ", value: " + std::to_string(value));
                });
            };
            ad->SetEvents(std::move(events));
        });
    });
}

bool AdsManager::IsAppOpenAdAvailable() const {
    return m_appOpenAd && m_appOpenAd->CanShowAd() && DateTime::Now() < m_appOpenAdExpireTime;
}

void AdsManager::ShowAppOpenAdIfAvailable() {
    if (!CanShowPopup()) return;
    // The second test keeps an ad from being started over one already on screen; the flag is set
    // by the opened event and cleared by the closed one.
    if (!IsAppOpenAdAvailable() || isShowingAppOpenAd) {
        Log::Info("APP OPEN AD NOT READY");
        return;
    }
    if (isShowingBanner && m_bannerView) m_bannerView->Hide();
    m_appOpenAd->Show();
}

// The platform reports pausing, while OnAppStateChanged expects whether the app is in front, hence
// the negation.
void AdsManager::OnApplicationPause(bool paused) { OnAppStateChanged(!paused); }

void AdsManager::OnAppStateChanged(bool foreground) {
    Log::Info(std::string("App State is ") + (foreground ? "Foreground" : "Background"));
    // Returning from an interstitial also counts as coming to the foreground, and the flag keeps
    // an app-open ad from following it at once. While a screenshot is being taken,
    // OnApplicationFocus shows an interstitial instead.
    if (foreground && !Global::bIsTakingScreenshot && !isShowingInterstitial) ShowAppOpenAdIfAvailable();
}

void AdsManager::OnApplicationFocus(bool focused) {
    if (!focused || !Global::bIsTakingScreenshot) return;
    ShowInterstitial();
    // Cleared after use, so one screenshot leads to one attempt at an interstitial and later focus
    // changes do nothing here.
    Global::bIsTakingScreenshot = false;
}

// --- Banner --------------------------------------------------------------------------------------

void AdsManager::RequestBanner() {
    if (m_bannerView) m_bannerView->Destroy();
    m_bannerView = Services::Ads().CreateBanner(m_unitIds.banner);
    const std::shared_ptr<MainHop> hop = m_hop;
    // The events are set before LoadAd, so the result of the load cannot arrive without a handler.
    m_bannerView->SetEvents(
        [hop] {
            hop->Post([](AdsManager& ads) {
                Log::Info("HandleOnBannerLoaded event received");
                ads.isShowingBanner = true;
                if (ads.m_bannerView) ads.m_bannerView->Show();
            });
        },
        [hop](const std::string& message) {
            hop->Post([message](AdsManager& ads) {
                Log::Warning("HandleOnBannerFailedToLoad event received with message: " + message);
                // With the flag down, ShowBanner ignores requests. Unlike the full-screen formats,
                // a failed banner is not passed to RetryLoad from here.
                ads.isShowingBanner = false;
            });
        });
    m_bannerView->LoadAd();
}

void AdsManager::ShowBanner(bool enable) {
    // Does nothing until a banner has loaded. Hiding leaves isShowingBanner set, so a later call
    // with true can show the same view again.
    if (!isShowingBanner || !m_bannerView) return;
    if (enable) m_bannerView->Show();
    else m_bannerView->Hide();
}

// --- Interstitial --------------------------------------------------------------------------------

void AdsManager::RequestInterstitial() {
    // As with the app-open ad, the held ad is released first, so m_interstitial is either null or
    // the latest one loaded.
    if (m_interstitial) {
        m_interstitial->Destroy();
        m_interstitial.reset();
    }
    Services::Ads().Load(AdFormat::Interstitial, m_unitIds.interstitial, [loaded = m_hop](std::shared_ptr<FullScreenAd> ad, const std::string& error) {
        loaded->Post([ad, error](AdsManager& ads) {
            if (!error.empty() || !ad) {
                Log::Error(error.empty() ? "Interstitial ad failed to load." : "Interstitial ad failed to load with error: " + error);
                ads.RetryLoad(AdFormat::Interstitial);
                return;
            }
            Log::Info("Interstitial ad loaded.");
            ads.m_loadFailures[static_cast<size_t>(AdFormat::Interstitial)] = 0;
            ads.m_interstitial = ad;
            const std::shared_ptr<MainHop> eventsHop = ads.m_hop;
            FullScreenAd::Events events;
            // OnAppStateChanged reads this flag, so it has to be lowered both on closing and on a
            // failed show, or app-open ads would stay blocked on return to the app.
            events.opened = [hop = eventsHop] { hop->Post([](AdsManager& a) { a.isShowingInterstitial = true; }); };
            events.failedToShow = [hop = eventsHop](const std::string&) { hop->Post([](AdsManager& a) { a.isShowingInterstitial = false; }); };
            events.closed = [hop = eventsHop] {
                hop->Post([](AdsManager& a) {
                    a.isShowingInterstitial = false;
                    a.RequestInterstitial();
                });
            };
            ad->SetEvents(std::move(events));
        });
    });
}

void AdsManager::ShowInterstitial() {
    // Count stands for no rewarded zone: HandleRewardedVideoRoutine pays nothing when it finds it.
    // It is set before the checks, so it applies even when no ad is shown.
    m_zone = EAdsZone::Count;
    if (!CanShowPopup()) return;
    // Without a showable ad this call shows nothing; it starts a load so that a later call can
    // find one.
    if (m_interstitial && m_interstitial->CanShowAd()) m_interstitial->Show();
    else RequestInterstitial();
}

void AdsManager::CheckInterstitialProbability(EAdButtons buttonType) {
    // The two in-game shop buttons roll with their own weights; every other button, the
    // checkpoints one included, uses the general set.
    const bool shop = buttonType == EAdButtons::DailiyGiftsGame || buttonType == EAdButtons::ShopGame;
    if (GetPrediction(shop ? m_adWeightInterstitialShop : m_adWeightInterstitial) != static_cast<int>(EAdProbability::Show)) return;
    // Logged when the roll wins and before ShowInterstitial makes its own checks, so the event
    // counts won rolls, not ads that were seen.
    Global::LogEvent("AD_Display_on_Button", "Interstitial", ButtonName(buttonType));
    ShowInterstitial();
}

void AdsManager::CheckAppOpenAdProbability(EAdButtons buttonType) {
    if (GetPrediction(m_adWeightApOpenAd) != static_cast<int>(EAdProbability::Show)) return;
    Global::LogEvent("AD_Display_on_Button", "AppOpenAd", ButtonName(buttonType));
    ShowAppOpenAdIfAvailable();
}

// --- Rewarded video ------------------------------------------------------------------------------

void AdsManager::RequestRewardedVideo() {
    // Nothing is cleared before the load: the held ad stays in m_rewarded, and IsAdsReady asks it,
    // until the new one replaces it.
    Services::Ads().Load(AdFormat::Rewarded, m_unitIds.rewarded, [loaded = m_hop](std::shared_ptr<FullScreenAd> ad, const std::string& error) {
        loaded->Post([ad, error](AdsManager& ads) {
            if (!error.empty() || !ad) {
                Log::Error(error.empty() ? "Rewarded ad failed to load." : "Rewarded ad failed to load with error: " + error);
                ads.RetryLoad(AdFormat::Rewarded);
                return;
            }
            Log::Info("Rewarded ad loaded.");
            ads.m_loadFailures[static_cast<size_t>(AdFormat::Rewarded)] = 0;
            ads.m_rewarded = ad;
            const std::shared_ptr<MainHop> eventsHop = ads.m_hop;
            FullScreenAd::Events events;
            events.failedToShow = [hop = eventsHop](const std::string&) {
                hop->Post([](AdsManager& a) {
                    // A video that could not be shown earns nothing, so the flag is lowered before
                    // the routine, which then takes its failure branch.
                    a.m_canGetReawrd = false;
                    a.StartCoroutine(a.HandleRewardedVideoRoutine());
                });
            };
            events.closed = [hop = eventsHop] {
                hop->Post([](AdsManager& a) {
                    Log::Info("HandleRewardedAdClosed");
                    a.StartCoroutine(a.HandleRewardedVideoRoutine());
                });
            };
            ad->SetEvents(std::move(events));
        });
    });
}

// A failed load is tried again later, sooner first, so one bad moment of the network does not
// leave the run without advertisements.
void AdsManager::RetryLoad(AdFormat format) {
    // Counted per format, so trouble with one kind of ad does not lengthen the waits of another.
    const int failures = ++m_loadFailures[static_cast<size_t>(format)];
    const std::string name = std::string("RetryLoad") + AdFormatName(format);
    // The name includes the format, so each format has at most one retry waiting. A failure that
    // comes while one is pending raises the count but starts no second timer.
    if (IsInvoking(name)) return;
    Invoke(name, RetryDelay(failures), [this, format] {
        if (format == AdFormat::AppOpen) RequestAppOpenAd();
        else if (format == AdFormat::Interstitial) RequestInterstitial();
        else RequestRewardedVideo();
    });
}

bool AdsManager::IsAdsReady() const { return m_rewarded && m_rewarded->CanShowAd(); }

void AdsManager::ShowRewardVideo(EAdsZone zone) { ShowRewardVideo(zone, nullptr); }

void AdsManager::ShowRewardVideo(EAdsZone zone, std::function<void()> onReward) {
    Global::LogEvent("Video_AD", "Clicked Zone", ZoneName(zone));
    ShowVideoLoading(true);
    // Zone and override are stored before the show, because the routine that runs after closing
    // reads them. A null onReward leaves the choice of reward to the zone.
    m_zone = zone;
    m_rewardOverride = std::move(onReward);
    // With no video ready, the loading panel goes away again at once and the failure panel takes
    // its place; no ad event will come to do it.
    if (!IsAdsReady()) {
        ShowVideoLoading(false);
        ShowVideoFailed();
        return;
    }
    m_rewarded->Show([hop = m_hop](const AdReward&) {
        hop->Post([](AdsManager& ads) {
            Log::Info("Rewarded Video Earned");
            Log::Info("HandleUserEarnedReward");
            // Earning only raises the flag. The reward is paid by HandleRewardedVideoRoutine once
            // the ad has closed, so its menus do not open behind the video.
            ads.m_canGetReawrd = true;
        });
    });
}

Routine AdsManager::HandleRewardedVideoRoutine() {
    // Waiting for the end of the frame lets an earned-reward action that runs later in this same
    // frame still raise m_canGetReawrd before it is tested.
    co_await WaitForEndOfFrame();
    // The next video is requested before any early return, so it is on its way whatever the
    // outcome of this one.
    RequestRewardedVideo();
    if (m_zone == EAdsZone::Count) co_return;
    if (m_canGetReawrd) {
        AfterRewardVideoWatch();
        ShowVideoLoading(false);
        // Reset only after paying, since AfterRewardVideoWatch chooses the reward by m_zone.
        m_zone = EAdsZone::Count;
    } else {
        ShowVideoLoading(false);
        ShowVideoFailed();
    }
    // Lowered after both branches, so one earned reward cannot pay for a later video closed early.
    m_canGetReawrd = false;
}

// Looks for the reward in a fixed order and pays the first match: the caller's own override, the
// pause-ads counter, a function registered in ZoneRewards, then the feature's default in PayZone.
void AdsManager::AfterRewardVideoWatch() {
    if (m_rewardOverride) {
        // The function is moved out and the member nulled before the call, because a moved-from
        // std::function has no guaranteed state. This way the override cannot be run a second time
        // by a later video.
        auto reward = std::move(m_rewardOverride);
        m_rewardOverride = nullptr;
        reward();
        return;
    }
    if (m_zone == EAdsZone::PauseAds) {
        if (PauseAdsWithVideosManager* pause = PauseAdsWithVideosManager::m_instance.get()) pause->UpdateVideoCountForAds();
        return;
    }
    const auto index = static_cast<size_t>(m_zone);
    // The bounds check guards the table against a zone value without a slot, and an empty slot
    // falls through to PayZone.
    if (index < ZoneRewards.size() && ZoneRewards[index]) {
        ZoneRewards[index]();
        return;
    }
    PayZone(m_zone);
}

// The reward operation of each zone's feature; a feature absent from the scene pays nothing.
void AdsManager::PayZone(EAdsZone zone) {
    // Fetched ahead of the switch because several zones use them; either may be null when its
    // feature is not in the scene, so each case tests before calling.
    DailyQuests* quests = DailyQuests::m_instance.get();
    TreasureController* treasures = TreasureController::m_instance.get();
    switch (zone) {
        case EAdsZone::DoubleFreeGift:
            if (quests) quests->GetFreeGiftRerawd(3);
            break;
        case EAdsZone::FreeGold:
            if (ShopController* shop = ShopController::m_instance.get()) shop->ShowReward();
            break;
        case EAdsZone::DoubleFreeGold:
            if (ShopController* shop = ShopController::m_instance.get()) shop->TakeFreeGold(3);
            break;
        case EAdsZone::DoubleDailyGift:
            if (quests) quests->ClaimDailyReward(3);
            break;
        case EAdsZone::WheelOfFortune:
            if (quests && quests->m_wheelOfFortune) quests->m_wheelOfFortune->TurnWheel();
            break;
        // The three chest zones open the same menu, and the kind of chest is not passed on. The
        // same holds for the three doubled ones below.
        case EAdsZone::BronzeChest:
        case EAdsZone::SilverChest:
        case EAdsZone::GoldChest:
            if (treasures) treasures->ShowTreasureDoubleMenu();
            break;
        case EAdsZone::DoubleBronzeChest:
        case EAdsZone::DoubleSilverChest:
        case EAdsZone::DoubleGoldChest:
            if (treasures) treasures->ShowFinalRewardMenu();
            break;
        case EAdsZone::DoubleChestGame:
            if (ChestGameManager* chests = ChestGameManager::m_instance.get()) chests->GetChestGameReward(3);
            break;
        // PauseAds is settled in AfterRewardVideoWatch before this switch is reached, and Count
        // means there is no zone to pay.
        case EAdsZone::PauseAds:
        case EAdsZone::Count: break;
    }
}

// A registered panel function takes precedence; otherwise the shop's message box is used. With
// neither present, the call does nothing.
void AdsManager::ShowVideoLoading(bool show) {
    if (ShowVideoLoadingPanel) ShowVideoLoadingPanel(show);
    else if (ShopController* shop = ShopController::m_instance.get(); shop && shop->m_msgBox_VideoLoading)
        shop->m_msgBox_VideoLoading->SetActive(show);
}

void AdsManager::ShowVideoFailed() {
    if (ShowVideoFailedPanel) ShowVideoFailedPanel();
    else if (ShopController* shop = ShopController::m_instance.get(); shop && shop->m_msgBox_VideoFailed)
        shop->m_msgBox_VideoFailed->SetActive(true);
}

// --- Weighted pick and static entries ------------------------------------------------------------

// The advertising rolls use the same weighted pick as the wheel and the treasures.
int AdsManager::GetPrediction(std::vector<LootDropItem>& _Weights) { return FortuneWheelManager::GetPrediction(_Weights); }

// Puts the static hooks back to empty, as they outlive any single manager. With ZoneRewards
// emptied, zones are paid by PayZone again.
void AdsManager::ResetLinks() {
    instance = nullptr;
    AdLinks::Reset();
    for (auto& reward : ZoneRewards) reward = nullptr;
    ShowVideoLoadingPanel = nullptr;
    ShowVideoFailedPanel = nullptr;
}

void AdsManager::RollInterstitial(EAdButtons buttonType) {
    if (AdsManager* ads = instance.get()) ads->CheckInterstitialProbability(buttonType);
}

void AdsManager::RollAppOpenAd(EAdButtons buttonType) {
    if (AdsManager* ads = instance.get()) ads->CheckAppOpenAdProbability(buttonType);
}

void AdsManager::SetBannerVisible(bool enable) {
    if (AdsManager* ads = instance.get()) ads->ShowBanner(enable);
}

// True means that a manager took the request, not that a video played: with none ready, the
// failure panel is shown and the result is still true. On false, onReward is dropped without being
// called.
bool AdsManager::ShowRewardedVideo(EAdsZone zone, std::function<void()> onReward) {
    AdsManager* ads = instance.get();
    if (!ads) return false;
    ads->ShowRewardVideo(zone, std::move(onReward));
    return true;
}

// No manager counts as not ready, so callers need no check of their own.
bool AdsManager::IsRewardedVideoReady() {
    const AdsManager* ads = instance.get();
    return ads && ads->IsAdsReady();
}

}  // namespace Cubrix
