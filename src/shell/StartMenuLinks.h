#pragma once
// What the start menu calls in the features around it: the long-lived services it brings up, the
// shop and reward panels its buttons open, and the advertising chances it rolls. The game scene's
// HUD (UIController) has the same shop and reward buttons and calls the same links. Each feature
// sets its links when it joins the program; an unset link is skipped, as a call on an absent object
// is.

#include <functional>
#include <string>
#include <string_view>

namespace Cubrix {

struct StartMenuLinks {
    // Long-lived services, made once and kept across scene loads; each makes its object only when
    // none exists yet.
    static inline std::function<void()> ensureAdsManager;
    static inline std::function<void()> ensureLocalNotifications;
    static inline std::function<void()> ensureReminderScheduler;
    // Makes the game-services controller, or signs in again after a failed sign-in.
    static inline std::function<void()> startGameServices;
    // Sends the stored achievement counters to the leaderboards.
    static inline std::function<void()> submitLeaderboards;

    // The menu's buttons.
    static inline std::function<void()> openShop;
    static inline std::function<void(int tab)> selectBlockTab;
    static inline std::function<void()> showFreeGift;
    static inline std::function<void()> openDailyQuest;
    static inline std::function<void()> showWheel;
    static inline std::function<void(const std::string& url)> openWebPage;
    // The goals panel: every achievement and leaderboard with the player's progress.
    static inline std::function<void()> showAchievements;

    // Advertising: an interstitial when the settings open, the app-open chance of a button, the
    // banner the HUD hides while it takes a screenshot.
    static inline std::function<void()> showInterstitial;
    static inline std::function<void(std::string_view button)> rollAppOpenChance;
    static inline std::function<void(bool visible)> showBanner;

    static void Reset() {
        ensureAdsManager = nullptr;
        ensureLocalNotifications = nullptr;
        ensureReminderScheduler = nullptr;
        startGameServices = nullptr;
        submitLeaderboards = nullptr;
        openShop = nullptr;
        selectBlockTab = nullptr;
        showFreeGift = nullptr;
        openDailyQuest = nullptr;
        showWheel = nullptr;
        openWebPage = nullptr;
        showAchievements = nullptr;
        showInterstitial = nullptr;
        rollAppOpenChance = nullptr;
        showBanner = nullptr;
    }
};

}  // namespace Cubrix
