#pragma once
// Two coin rewards that come back with time: the 21-day strip, one day's coins per 24 hours (a gap
// of two days or more, or the end of the strip, starts it again), and the free gift, a random number
// of coins every few minutes. Both can be tripled by a rewarded video. Also holds the scene's wheel.
//
// The device clock may be moved either way: a clock set before the last claim restarts the strip
// without paying, a countdown never reads below zero, and each offer pays once.

#include <array>

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/time/DateTime.h"

namespace Cubrix {

class FortuneWheelManager;

class DailyQuests : public Component {
public:
    static constexpr int kDays = 21;

    static inline Ref<DailyQuests> m_instance;

    std::array<int, kDays> m_dailyRewards{10, 15, 20, 25, 30, 35, 50, 40, 45, 50, 55, 60, 65, 100,
                                          70, 75, 80, 85, 90, 95, 200};
    Ref<GameObject> m_panelDailyGifts;      // child "TimeLeft"
    Ref<GameObject> m_giftListPanel;        // 21 day entries: "Prize", "Checkmark", "Current", "Lock"
    Ref<GameObject> m_dailyGiftClaimPanel;  // "Text_Day", "Text_Reward", "Btn_DoubleReward"
    Ref<GameObject> m_freeGiftPanel;        // "WonText", "NextGiftText", "Btn_Double"
    Ref<GameObject> m_btnFreeGift;          // "Timer", "Text"
    Ref<GameObject> m_btnSpinWheel;
    glm::vec2 m_freeGiftAmount{10.0f, 20.0f};
    int m_timeOutForFreeGift = 30;
    Ref<FortuneWheelManager> m_wheelOfFortune;
    DateTime m_localTime;
    int m_dailyBonusCount = -1;
    int m_giftedCoins = 0;

    void Awake() override;
    void Start() override { InitDailyGifts(); }
    void Update() override;
    void OnDestroy() override;

    void OpenDailyQuest();
    void ShowFreeGift();
    void GetFreeGiftRerawd(int rewardMP);
    void OnClickDoubleFreeGift();
    void ClaimDailyReward(int rewardMP);
    void OnClickDoubleDailyReward();
    void ShowRewardPanel();
    void CheckForDailyBonus();
    void CleanDailyBonusProgress();
    void InitDailyGifts();
    Routine IE_UpdateFreeGiftTimer();

    // Whether a day's claim or a free gift is on offer and not yet paid.
    bool rewardOffered() const { return m_rewardOffered; }
    bool giftOffered() const { return m_giftedCoins > 0; }

private:
    GameObject* DayEntry(int day) const;
    void MarkClaimedDays();
    void StoreProgress();

    bool m_rewardOffered = false;
    bool m_claimBoxWaiting = false;  // offered while the loading screen was up
    bool m_videoReadyShown = false;  // what the open boxes' video buttons show
};

}  // namespace Cubrix
