#pragma once
// The one place where the game talks to the advertising service. It owns the app-open, banner,
// interstitial and rewarded advertisements, allows interstitials and app-open advertisements only
// after a start-up grace delay and while advertisements are not paused, rolls the weighted chance of
// a button press, and hands out the reward of the zone that asked for a watched video. One instance
// for the whole run (AdsManager::instance).
//
//   if (AdsManager* ads = AdsManager::instance.get(); ads && ads->IsAdsReady())
//       ads->ShowRewardVideo(EAdsZone::DoubleFreeGold);
//   AdsManager::RollInterstitial(EAdButtons::ShopGame);     // skipped while no manager runs
//   AdsManager::ShowRewardedVideo(EAdsZone::DoubleChestGame, [this] { GetChestGameReward(3); });
//
// The service raises its events on a worker thread; every one is handed to the main thread before
// it touches anything here.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/services/Advertising.h"
#include "platform/time/DateTime.h"
#include "rewards/LootDropItem.h"

namespace Cubrix {


// The names go to analytics as they are spelled here.
enum class EAdsZone {
    DoubleFreeGift = 0,
    FreeGold = 1,
    DoubleFreeGold = 2,
    DoubleDailyGift = 3,
    WheelOfFortune = 4,
    BronzeChest = 5,
    DoubleBronzeChest = 6,
    SilverChest = 7,
    DoubleSilverChest = 8,
    GoldChest = 9,
    DoubleGoldChest = 10,
    DoubleChestGame = 11,
    PauseAds = 12,
    Count = 13,
};
enum class EAdProbability { None = 0, Show = 1, Interstitial = 2 };
enum class EAdButtons {
    PrivacyPolicyMain = 0,
    DailyGiftsMain = 1,
    ShopMain = 2,
    SettingMain = 3,
    FacebookMain = 4,
    LoadingMain = 5,
    LoadingGame = 6,
    DailiyGiftsGame = 7,
    ShopGame = 8,
    Cehckpoints = 9,
};

const char* ZoneName(EAdsZone zone);
const char* ButtonName(EAdButtons button);

// The maker's account values for the advertisement units.
struct AdUnitIds {
    std::string appOpen = "quarrydale-app-open";
    std::string banner = "quarrydale-banner";
    std::string interstitial = "quarrydale-interstitial";
    std::string rewarded = "quarrydale-rewarded";
    std::string rewardedInterstitial = "quarrydale-rewarded-interstitial";
};

class AdsManager : public Component {
public:
    static constexpr const char* kObjectName = "AdsManager";

    static inline Ref<AdsManager> instance;
    EAdsZone m_zone = EAdsZone::Count;
    bool m_canGetReawrd = false;
    static inline int m_afterInstallAdDelay = 180;
    static inline int m_secondStartupAdDelay = 120;
    static inline int m_moreStartupsAdDelay = 60;
    static inline int m_currentAdDelay = 180;
    // Settings and the daily gifts are where a new player looks around first: in the first
    // m_newPlayerPanelAdDelay seconds of each of their first m_newPlayerStartups runs, opening them
    // shows no full-screen advertisement.
    static inline int m_newPlayerPanelAdDelay = 600;
    static inline int m_newPlayerStartups = 3;
    DateTime m_startupTime;
    // Rows indexed by EAdProbability; content may set other weights.
    std::vector<LootDropItem> m_adWeightApOpenAd{{70.0f}, {30.0f}, {0.0f}};
    std::vector<LootDropItem> m_adWeightInterstitial{{60.0f}, {40.0f}, {0.0f}};
    std::vector<LootDropItem> m_adWeightInterstitialShop{{50.0f}, {50.0f}, {0.0f}};
    std::vector<LootDropItem> m_adWeightMixed{{50.0f}, {25.0f}, {25.0f}};
    AdUnitIds m_unitIds;
    bool isShowingAppOpenAd = false;
    bool isShowingBanner = false;
    bool isShowingInterstitial = false;
    static inline int m_videosNeededToDisableAds = 10;
    static constexpr Ticks APPOPEN_TIMEOUT = std::chrono::hours(4);
    DateTime m_appOpenAdExpireTime;

    // A zone's reward routed elsewhere than its feature's own operation (content or a test sets it).
    static inline std::array<std::function<void()>, static_cast<size_t>(EAdsZone::Count)> ZoneRewards;
    // Other "video is loading" and "video failed" boxes than the shop's.
    static inline std::function<void(bool show)> ShowVideoLoadingPanel;
    static inline std::function<void()> ShowVideoFailedPanel;

    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

    void ShowRewardVideo(EAdsZone zone);
    // The same, with `onReward` paid on the main thread instead of the zone's own reward.
    void ShowRewardVideo(EAdsZone zone, std::function<void()> onReward);
    bool IsAdsReady() const;
    void ShowInterstitial();
    void CheckInterstitialProbability(EAdButtons buttonType);
    void CheckAppOpenAdProbability(EAdButtons buttonType);
    void ShowAppOpenAdIfAvailable();
    void ShowBanner(bool enable);
    bool CanShowPopup() const;
    // The interstitial that opening the settings or the daily gifts asks for.
    void ShowPanelInterstitial();
    bool IsAppOpenAdAvailable() const;

    // For callers that may run without a manager (tests, a scene opened alone): skipped then.
    static void RollInterstitial(EAdButtons buttonType);
    static void RollAppOpenAd(EAdButtons buttonType);
    static void SetBannerVisible(bool enable);
    static bool IsRewardedVideoReady();
    // Starts a rewarded video whose watched end pays `onReward` (or the zone's own reward when it is
    // empty); false when no manager runs.
    static bool ShowRewardedVideo(EAdsZone zone, std::function<void()> onReward = {});

    // Drops the instance and every link, as a fresh run has them.
    static void ResetLinks();
    // The grace delay in seconds for a run with `startupCount` earlier counted start-ups.
    static int GraceDelayForStartups(int startupCount);
    // The weighted pick over a table of weights (see LootDropItem).
    static int GetPrediction(std::vector<LootDropItem>& _Weights);

private:
    struct MainHop;

    void RequestConsent();
    void LoadConsentForm();
    void RequestAppOpenAd();
    void RequestBanner();
    void RequestInterstitial();
    void RequestRewardedVideo();
    void OnAppStateChanged(bool foreground);
    void RetryLoad(AdFormat format);
    void LinkCallers();
    void AfterRewardVideoWatch();
    static void PayZone(EAdsZone zone);
    static void ShowVideoLoading(bool show);
    static void ShowVideoFailed();
    Routine HandleRewardedVideoRoutine();

    std::shared_ptr<MainHop> m_hop;
    std::shared_ptr<ConsentForm> m_consentForm;
    std::shared_ptr<BannerView> m_bannerView;
    std::shared_ptr<FullScreenAd> m_interstitial;
    std::shared_ptr<FullScreenAd> m_rewarded;
    std::shared_ptr<FullScreenAd> m_appOpenAd;
    std::function<void()> m_rewardOverride;
    std::array<int, 3> m_loadFailures{};
};

}  // namespace Cubrix
