#include "rewards/DailyQuests.h"

#include <algorithm>

#include "environment/CoinLinks.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/prefs/ObscuredPrefs.h"
#include "rewards/FortuneWheelManager.h"
#include "rewards/RewardClock.h"
#include "rewards/RewardLinks.h"
#include "rewards/RewardWidgets.h"
#include "state/Global.h"
#include "state/PreferenceKeys.h"
#include "state/StoredInt.h"
#include "shell/LoadingBar.h"
#include "shell/StartMenuLinks.h"
#include "shell/StartMenu.h"

namespace Cubrix {

namespace {

using namespace RewardWidgets;
using std::chrono::hours;
using std::chrono::minutes;

constexpr Ticks kDay = hours{24};

// A stored date, or `fallback` when the key is missing; text that does not parse reads as "never".
DateTime StoredDate(const char* key, DateTime fallback) {
    if (!ObscuredPrefs::HasKey(key)) return fallback;
    // With "never" as the date, a daily check sees a gap far above two days and restarts the
    // strip, and a gift counts as due at once.
    DateTime date = DateTime::MinValue();
    Global::TryConvert(ObscuredPrefs::GetString(key), date);
    return date;
}

void PayCoins(int coins) {
    if (CoinLinks::updateCoins) CoinLinks::updateCoins(coins, true);
}

}  // namespace

void DailyQuests::Awake() {
    m_instance = this;
    Global::m_lastFreeGiftDate = StoredDate(PreferenceKeys::GiftTakeTime, RewardClock::Now());
    const Ref<DailyQuests> self(this);
    StartMenuLinks::showFreeGift = [self] {
        if (DailyQuests* quests = self.get()) quests->ShowFreeGift();
    };
    StartMenuLinks::openDailyQuest = [self] {
        if (DailyQuests* quests = self.get()) quests->OpenDailyQuest();
    };
    StartMenuLinks::showWheel = [self] {
        DailyQuests* quests = self.get();
        if (FortuneWheelManager* wheel = quests ? quests->m_wheelOfFortune.get() : nullptr) wheel->ShowWOF();
    };
}

void DailyQuests::OnDestroy() {
    if (m_instance != this) return;
    m_instance.reset();
    StartMenuLinks::showFreeGift = nullptr;
    StartMenuLinks::openDailyQuest = nullptr;
    StartMenuLinks::showWheel = nullptr;
}

void DailyQuests::InitDailyGifts() {
    // The menu sits under its loading cover until the version check ends; a claim box offered
    // before then would open unseen behind it.
    if (const StartMenu* menu = StartMenu::m_instance.get(); menu && !menu->bHasVersionData) {
        Invoke("InitDailyGifts", 1.0f, [self = Ref<DailyQuests>(this)] {
            if (DailyQuests* quests = self.get()) quests->InitDailyGifts();
        });
        return;
    }
    m_localTime = RewardClock::Now();
    for (int day = 0; day < kDays; ++day) {
        GameObject* entry = DayEntry(day);
        SetText(entry, "Prize", std::to_string(m_dailyRewards[static_cast<size_t>(day)]));
        SetShown(entry, "Checkmark", false);
        SetShown(entry, "Current", false);
        SetShown(entry, "Lock", true);
    }
    // -1 before the first day is claimed; a count outside the strip (a damaged store) is held to it.
    m_dailyBonusCount = StoredInt{PreferenceKeys::DailyBonusCount, -1, -1, kDays - 1}.Read();
    Global::m_lastPlayedDate = StoredDate(PreferenceKeys::LastPlayedDate, m_localTime);

    // The gift button counts down in every scene, before the first day is claimed too.
    StartCoroutine(IE_UpdateFreeGiftTimer());
    if (m_dailyBonusCount == -1 && SceneManager::GetActiveSceneIndex() == 0) return;
    if (m_dailyBonusCount == -1) {
        m_dailyBonusCount = 0;
        ShowRewardPanel();
    } else {
        MarkClaimedDays();
        CheckForDailyBonus();
    }
}

void DailyQuests::OpenDailyQuest() {
    if (m_panelDailyGifts) m_panelDailyGifts->SetActive(true);
    if (m_dailyBonusCount >= 0) CheckForDailyBonus();
    if (RewardLinks::showInterstitial) RewardLinks::showInterstitial();
}

void DailyQuests::CheckForDailyBonus() {
    // Read the clock at every check: the per-second tick stops while the app is in the background.
    m_localTime = RewardClock::Now();
    const Ticks elapsed = m_localTime - Global::m_lastPlayedDate;
    if (elapsed >= kDay) {
        SetText(m_panelDailyGifts.get(), "TimeLeft", "");
        if (m_dailyBonusCount >= kDays - 1 || elapsed >= 2 * kDay) {
            CleanDailyBonusProgress();
            return;
        }
        ++m_dailyBonusCount;
        Global::m_lastPlayedDate = m_localTime;
        ShowRewardPanel();
        return;
    }
    if (elapsed < Ticks::zero()) {
        // The clock went back before the last claim: the wait starts again from now, so moving the
        // clock never pays a day twice and the countdown never runs below zero.
        Global::m_lastPlayedDate = m_localTime;
        StoreProgress();
    }
    SetText(m_panelDailyGifts.get(), "TimeLeft",
            "Next Reward in " + Countdown(Global::m_lastPlayedDate + kDay - m_localTime));
    if (!IsInvoking("CheckForDailyBonus")) {
        InvokeRepeating("CheckForDailyBonus", 1.0f, 1.0f, [ref = Ref<DailyQuests>(this)] {
            if (DailyQuests* quests = ref.get()) quests->CheckForDailyBonus();
        });
    }
}

void DailyQuests::ShowRewardPanel() {
    m_rewardOffered = true;
    GameObject* box = m_dailyGiftClaimPanel.get();
    // Over the loading screen the box would share the screen with the loading bar: it opens once
    // the world is in view.
    m_claimBoxWaiting = LoadingBar::AnyShown();
    if (box && !m_claimBoxWaiting) box->SetActive(true);
    const int reward = m_dailyRewards[static_cast<size_t>(m_dailyBonusCount)];
    SetText(box, "Text_Day", "Day " + std::to_string(m_dailyBonusCount + 1) + " Reward");
    SetText(box, "Text_Reward", std::to_string(reward));
    m_videoReadyShown = RewardLinks::AdsReady();
    ShowDoubleButton(Child(box, "Btn_DoubleReward"), reward, m_videoReadyShown);
}

// A box held back by a loading screen (up when the box was offered, or put up just after) opens
// when it goes. A box opened before the first video
// loaded offers the video as soon as one is ready, and stops offering it when it is gone.
void DailyQuests::Update() {
    if (GameObject* box = m_dailyGiftClaimPanel.get(); box && m_rewardOffered) {
        const bool loading = LoadingBar::AnyShown();
        if (loading && box->activeSelf()) {
            box->SetActive(false);
            m_claimBoxWaiting = true;
        } else if (!loading && m_claimBoxWaiting) {
            box->SetActive(true);
            m_claimBoxWaiting = false;
        }
    }
    const bool ready = RewardLinks::AdsReady();
    if (ready == m_videoReadyShown) return;
    m_videoReadyShown = ready;
    GameObject* claimBox = m_dailyGiftClaimPanel.get();
    if (m_rewardOffered && claimBox && claimBox->activeSelf())
        ShowDoubleButton(Child(claimBox, "Btn_DoubleReward"),
                         m_dailyRewards[static_cast<size_t>(m_dailyBonusCount)], ready);
    GameObject* giftBox = m_freeGiftPanel.get();
    if (giftOffered() && giftBox && giftBox->activeSelf())
        ShowDoubleButton(Child(giftBox, "Btn_Double"), m_giftedCoins, ready);
}

void DailyQuests::ClaimDailyReward(int rewardMP) {
    if (!m_rewardOffered) return;
    m_rewardOffered = false;
    m_localTime = RewardClock::Now();
    Global::m_lastPlayedDate = m_localTime;
    StoreProgress();
    MarkClaimedDays();
    PayCoins(rewardMP * m_dailyRewards[static_cast<size_t>(m_dailyBonusCount)]);
    if (m_dailyGiftClaimPanel) m_dailyGiftClaimPanel->SetActive(false);
    CheckForDailyBonus();
}

// Only asks for the video; the offer stays open and nothing is paid here.
void DailyQuests::OnClickDoubleDailyReward() {
    if (RewardLinks::showRewardVideo) RewardLinks::showRewardVideo(RewardZone::DoubleDailyGift);
}

void DailyQuests::CleanDailyBonusProgress() {
    m_dailyBonusCount = 0;
    Global::m_lastPlayedDate = m_localTime;
    StoreProgress();
    for (int day = 0; day < kDays; ++day) {
        GameObject* entry = DayEntry(day);
        SetShown(entry, "Checkmark", false);
        SetShown(entry, "Current", false);
        SetShown(entry, "Lock", true);
    }
    ShowRewardPanel();
    CheckForDailyBonus();
}

void DailyQuests::ShowFreeGift() {
    if (giftOffered()) {
        if (m_freeGiftPanel) m_freeGiftPanel->SetActive(true);
        return;
    }
    const DateTime now = RewardClock::Now();
    const Ticks wait = Global::m_lastFreeGiftDate - now;
    if (wait > minutes{m_timeOutForFreeGift}) {
        // The clock went back since the gift was taken: wait one timeout from now, no more.
        Global::m_lastFreeGiftDate = now + minutes{m_timeOutForFreeGift};
        Global::SaveDate(PreferenceKeys::GiftTakeTime, Global::m_lastFreeGiftDate);
    }
    if (wait > Ticks::zero()) return;

    m_giftedCoins = std::max(1, Random::Range(static_cast<int>(m_freeGiftAmount.x), static_cast<int>(m_freeGiftAmount.y)));
    GameObject* box = m_freeGiftPanel.get();
    if (box) box->SetActive(true);
    SetText(box, "WonText", "You Won <color=yellow>" + std::to_string(m_giftedCoins) + "</color>");
    SetText(box, "NextGiftText", "Next Gift In " + std::to_string(m_timeOutForFreeGift) + " Min");
    Global::m_lastFreeGiftDate = now + minutes{m_timeOutForFreeGift};
    Global::SaveDate(PreferenceKeys::GiftTakeTime, Global::m_lastFreeGiftDate);
    m_videoReadyShown = RewardLinks::AdsReady();
    ShowDoubleButton(Child(box, "Btn_Double"), m_giftedCoins, m_videoReadyShown);
    StartCoroutine(IE_UpdateFreeGiftTimer());
}

void DailyQuests::GetFreeGiftRerawd(int rewardMP) {
    if (!giftOffered()) return;
    if (m_freeGiftPanel) m_freeGiftPanel->SetActive(false);
    const int coins = rewardMP * m_giftedCoins;
    m_giftedCoins = 0;
    PayCoins(coins);
}

void DailyQuests::OnClickDoubleFreeGift() {
    if (RewardLinks::showRewardVideo) RewardLinks::showRewardVideo(RewardZone::DoubleFreeGift);
}

Routine DailyQuests::IE_UpdateFreeGiftTimer() {
    while (true) {
        const DateTime now = RewardClock::Now();
        if (Global::m_lastFreeGiftDate - now > minutes{m_timeOutForFreeGift}) Global::m_lastFreeGiftDate = now + minutes{m_timeOutForFreeGift};
        const Ticks wait = Global::m_lastFreeGiftDate - now;
        GameObject* button = m_btnFreeGift.get();
        if (wait <= Ticks::zero()) {
            SetInteractable(button, true);
            PlayState(button, "Blink");
            SetText(button, "Timer", "");
            SetShown(button, "Text", true);
            co_return;
        }
        if (IsInteractable(button)) {
            SetInteractable(button, false);
            PlayState(button, "Idle");
            SetShown(button, "Text", false);
        }
        SetText(button, "Timer", std::to_string(MinutesRoundedUp(wait)) + " Min");
        co_await WaitForSecondsRealtime(60.0f);
    }
}

GameObject* DailyQuests::DayEntry(int day) const {
    GameObject* list = m_giftListPanel.get();
    if (!list || day >= list->transform().childCount()) return nullptr;
    return &list->transform().GetChild(day)->gameObject();
}

void DailyQuests::MarkClaimedDays() {
    for (int day = 0; day <= m_dailyBonusCount; ++day) {
        GameObject* entry = DayEntry(day);
        SetShown(entry, "Checkmark", true);
        SetShown(entry, "Current", false);
        SetShown(entry, "Lock", false);
    }
    SetShown(DayEntry(m_dailyBonusCount), "Current", true);
}

void DailyQuests::StoreProgress() {
    ObscuredPrefs::SetInt(PreferenceKeys::DailyBonusCount, m_dailyBonusCount);
    Global::SaveDate(PreferenceKeys::LastPlayedDate, Global::m_lastPlayedDate);
}

}  // namespace Cubrix
