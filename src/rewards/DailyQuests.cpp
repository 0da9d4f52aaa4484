/*
 * Runs two independent coin offers from saved dates. Awake hooks up the menu links and loads the
 * gift date; Start then loads the strip and starts the gift button's timer. CheckForDailyBonus
 * decides what is due, ShowRewardPanel opens the offer, and only ClaimDailyReward pays it.
 * ShowFreeGift draws the gift and GetFreeGiftRerawd pays it, while IE_UpdateFreeGiftTimer keeps
 * the button current. Global::m_LastPlayedDate holds a past moment, but Global::m_LastFreeGiftDate
 * holds the future moment when the next gift is due.
 */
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
#include "shell/Global.h"
#include "shell/PreferenceKeys.h"
#include "shell/StartMenuLinks.h"
#include "shell/Start_Menu.h"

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
    m_Instance = this;
    // A missing date becomes the current time, so the first gift is due immediately. This must be
    // loaded before InitDailyGifts starts the timer that reads it.
    Global::m_LastFreeGiftDate = StoredDate(PreferenceKeys::GiftTakeTime, RewardClock::Now());
    // The links hold a Ref and test it at each call instead of keeping a bare pointer to this
    // component.
    const Ref<DailyQuests> self(this);
    StartMenuLinks::showFreeGift = [self] {
        if (DailyQuests* quests = self.get()) quests->ShowFreeGift();
    };
    StartMenuLinks::openDailyQuest = [self] {
        if (DailyQuests* quests = self.get()) quests->OpenDailyQuest();
    };
    StartMenuLinks::showWheel = [self] {
        DailyQuests* quests = self.get();
        if (FortuneWheelManager* wheel = quests ? quests->m_WheelOfFortune.get() : nullptr) wheel->ShowWOF();
    };
}

void DailyQuests::OnDestroy() {
    // If another DailyQuests has since run Awake, the instance and the links belong to it, and
    // clearing them here would cut off its menu buttons.
    if (m_Instance != this) return;
    m_Instance.reset();
    StartMenuLinks::showFreeGift = nullptr;
    StartMenuLinks::openDailyQuest = nullptr;
    StartMenuLinks::showWheel = nullptr;
}

void DailyQuests::InitDailyGifts() {
    // The menu sits under its loading cover until the version check ends; a claim box offered
    // before then would open unseen behind it.
    if (const Start_Menu* menu = Start_Menu::m_Instance.get(); menu && !menu->bHasVersionData) {
        Invoke("InitDailyGifts", 1.0f, [self = Ref<DailyQuests>(this)] {
            if (DailyQuests* quests = self.get()) quests->InitDailyGifts();
        });
        return;
    }
    m_LocalTime = RewardClock::Now();
    for (int day = 0; day < kDays; ++day) {
        GameObject* entry = DayEntry(day);
        SetText(entry, "Prize", std::to_string(m_DailyRewards[static_cast<size_t>(day)]));
        SetShown(entry, "Checkmark", false);
        SetShown(entry, "Current", false);
        SetShown(entry, "Lock", true);
    }
    // A stored count outside the strip (an older or damaged store) is held to it.
    m_DailyBonusCount = std::clamp(ObscuredPrefs::GetInt(PreferenceKeys::DailyBonusCount, -1), -1, kDays - 1);
    Global::m_LastPlayedDate = StoredDate(PreferenceKeys::LastPlayedDate, m_LocalTime);

    // The gift button counts down in every scene, before the first day is claimed too.
    StartCoroutine(IE_UpdateFreeGiftTimer());
    // In scene 0 a player who never claimed gets no offer: the count stays -1, which also makes
    // OpenDailyQuest skip its check.
    if (m_DailyBonusCount == -1 && SceneManager::GetActiveSceneIndex() == 0) return;
    if (m_DailyBonusCount == -1) {
        // The count must be 0 before the panel opens because it indexes the rewards. It is not
        // stored yet, so closing the app before claiming leads to the same first offer again.
        m_DailyBonusCount = 0;
        ShowRewardPanel();
    } else {
        // Mark before checking: the check may move the count on to a day that is offered but not
        // yet claimed.
        MarkClaimedDays();
        CheckForDailyBonus();
    }
}

void DailyQuests::OpenDailyQuest() {
    if (m_PanelDailyGifts) m_PanelDailyGifts->SetActive(true);
    if (m_DailyBonusCount >= 0) CheckForDailyBonus();
    if (RewardLinks::showInterstitial) RewardLinks::showInterstitial();
}

// Sorts the time since the last claim into three cases. With day 5 claimed (count 4), 10 hours
// later it shows 14 hours to go, 30 hours later it offers day 6 for 35 coins, and 50 hours later
// it starts over at day 1.
void DailyQuests::CheckForDailyBonus() {
    // Read the clock at every check: the per-second tick stops while the app is in the background.
    m_LocalTime = RewardClock::Now();
    const Ticks elapsed = m_LocalTime - Global::m_LastPlayedDate;
    if (elapsed >= kDay) {
        SetText(m_PanelDailyGifts.get(), "TimeLeft", "");
        if (m_DailyBonusCount >= kDays - 1 || elapsed >= 2 * kDay) {
            CleanDailyBonusProgress();
            return;
        }
        // The new day lives only in memory until ClaimDailyReward stores it. If the app closes
        // first, the next start works from the stored day and offers this one again, or day 1 once
        // two days have gone by.
        ++m_DailyBonusCount;
        // Without this the next one-second tick would still see a full day elapsed and advance
        // again.
        Global::m_LastPlayedDate = m_LocalTime;
        ShowRewardPanel();
        return;
    }
    if (elapsed < Ticks::zero()) {
        // The clock went back before the last claim: the wait starts again from now, so moving the
        // clock never pays a day twice and the countdown never runs below zero.
        Global::m_LastPlayedDate = m_LocalTime;
        StoreProgress();
    }
    SetText(m_PanelDailyGifts.get(), "TimeLeft",
            "Next Reward in " + Countdown(Global::m_LastPlayedDate + kDay - m_LocalTime));
    // This method is reached from its own tick, from the menu and after a claim; the test keeps a
    // single repeating timer instead of stacking one per call.
    if (!IsInvoking("CheckForDailyBonus")) {
        InvokeRepeating("CheckForDailyBonus", 1.0f, 1.0f, [ref = Ref<DailyQuests>(this)] {
            if (DailyQuests* quests = ref.get()) quests->CheckForDailyBonus();
        });
    }
}

// Opens the claim box for the current day and arms ClaimDailyReward. The count is zero-based:
// count 6 shows "Day 7 Reward" and 50 coins.
void DailyQuests::ShowRewardPanel() {
    m_RewardOffered = true;
    GameObject* box = m_DailyGiftClaimPanel.get();
    if (box) box->SetActive(true);
    const int reward = m_DailyRewards[static_cast<size_t>(m_DailyBonusCount)];
    SetText(box, "Text_Day", "Day " + std::to_string(m_DailyBonusCount + 1) + " Reward");
    SetText(box, "Text_Reward", std::to_string(reward));
    m_VideoReadyShown = RewardLinks::AdsReady();
    ShowDoubleButton(Child(box, "Btn_DoubleReward"), reward, m_VideoReadyShown);
}

// A box opened before the first video loaded offers the video as soon as one is ready, and stops
// offering it when it is gone.
void DailyQuests::Update() {
    const bool ready = RewardLinks::AdsReady();
    if (ready == m_VideoReadyShown) return;
    // One flag serves both boxes. It follows the ad state even while they are closed, and each box
    // reads the state afresh when it opens.
    m_VideoReadyShown = ready;
    GameObject* claimBox = m_DailyGiftClaimPanel.get();
    if (m_RewardOffered && claimBox && claimBox->activeSelf())
        ShowDoubleButton(Child(claimBox, "Btn_DoubleReward"),
                         m_DailyRewards[static_cast<size_t>(m_DailyBonusCount)], ready);
    GameObject* giftBox = m_FreeGiftPanel.get();
    if (giftOffered() && giftBox && giftBox->activeSelf())
        ShowDoubleButton(Child(giftBox, "Btn_Double"), m_GiftedCoins, ready);
}

// Pays the offered day times rewardMP: day 7 with a multiplier of 3 gives 3 * 50 = 150 coins. The
// offer is cleared first, so a second call for the same offer returns without paying.
void DailyQuests::ClaimDailyReward(int rewardMP) {
    if (!m_RewardOffered) return;
    m_RewardOffered = false;
    m_LocalTime = RewardClock::Now();
    // The 24 hours run from the claim, not from the moment the box appeared.
    Global::m_LastPlayedDate = m_LocalTime;
    StoreProgress();
    MarkClaimedDays();
    PayCoins(rewardMP * m_DailyRewards[static_cast<size_t>(m_DailyBonusCount)]);
    if (m_DailyGiftClaimPanel) m_DailyGiftClaimPanel->SetActive(false);
    CheckForDailyBonus();
}

// Only asks for the video; the offer stays open and nothing is paid here.
void DailyQuests::OnClickDoubleDailyReward() {
    if (RewardLinks::showRewardVideo) RewardLinks::showRewardVideo(RewardZone::DoubleDailyGift);
}

void DailyQuests::CleanDailyBonusProgress() {
    m_DailyBonusCount = 0;
    // Relies on m_LocalTime having just been read by CheckForDailyBonus. With the date set to it,
    // the check at the end finds no full day elapsed, so the two methods do not keep calling each
    // other.
    Global::m_LastPlayedDate = m_LocalTime;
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
    // An uncollected gift reopens with the same amount, so closing and reopening the box cannot
    // draw a new number.
    if (giftOffered()) {
        if (m_FreeGiftPanel) m_FreeGiftPanel->SetActive(true);
        return;
    }
    const DateTime now = RewardClock::Now();
    const Ticks wait = Global::m_LastFreeGiftDate - now;
    if (wait > minutes{m_TimeOutForFreeGift}) {
        // The clock went back since the gift was taken: wait one timeout from now, no more.
        Global::m_LastFreeGiftDate = now + minutes{m_TimeOutForFreeGift};
        Global::SaveDate(PreferenceKeys::GiftTakeTime, Global::m_LastFreeGiftDate);
    }
    // After a correction above, wait still holds the old value, which exceeded the timeout, so
    // this returns without a gift.
    if (wait > Ticks::zero()) return;

    // At least 1, because a gift of 0 coins would read as no gift in giftOffered.
    m_GiftedCoins = std::max(1, Random::Range(static_cast<int>(m_FreeGiftAmount.x), static_cast<int>(m_FreeGiftAmount.y)));
    GameObject* box = m_FreeGiftPanel.get();
    if (box) box->SetActive(true);
    SetText(box, "WonText", "You Won <color=yellow>" + std::to_string(m_GiftedCoins) + "</color>");
    SetText(box, "NextGiftText", "Next Gift In " + std::to_string(m_TimeOutForFreeGift) + " Min");
    // The next wait starts when the box opens, not when the coins are collected: opened at 12:00
    // with a 30 minute timeout, the next gift is due at 12:30.
    Global::m_LastFreeGiftDate = now + minutes{m_TimeOutForFreeGift};
    Global::SaveDate(PreferenceKeys::GiftTakeTime, Global::m_LastFreeGiftDate);
    m_VideoReadyShown = RewardLinks::AdsReady();
    ShowDoubleButton(Child(box, "Btn_Double"), m_GiftedCoins, m_VideoReadyShown);
    // The timer routine ends once a gift is due, so each new wait needs a new one.
    StartCoroutine(IE_UpdateFreeGiftTimer());
}

void DailyQuests::GetFreeGiftRerawd(int rewardMP) {
    if (!giftOffered()) return;
    if (m_FreeGiftPanel) m_FreeGiftPanel->SetActive(false);
    // m_GiftedCoins is both the amount and the offer flag: work out the sum first, then zero it,
    // so a repeated call pays nothing. A gift of 14 with a multiplier of 3 pays 42.
    const int coins = rewardMP * m_GiftedCoins;
    m_GiftedCoins = 0;
    PayCoins(coins);
}

void DailyQuests::OnClickDoubleFreeGift() {
    if (RewardLinks::showRewardVideo) RewardLinks::showRewardVideo(RewardZone::DoubleFreeGift);
}

// Refreshes the gift button once a minute and ends when the gift is due. With 90 seconds left it
// runs at 0, 60 and 120 seconds, so the button can light up to a minute late.
Routine DailyQuests::IE_UpdateFreeGiftTimer() {
    while (true) {
        const DateTime now = RewardClock::Now();
        if (Global::m_LastFreeGiftDate - now > minutes{m_TimeOutForFreeGift}) Global::m_LastFreeGiftDate = now + minutes{m_TimeOutForFreeGift};
        const Ticks wait = Global::m_LastFreeGiftDate - now;
        GameObject* button = m_BtnFreeGift.get();
        if (wait <= Ticks::zero()) {
            SetInteractable(button, true);
            PlayState(button, "Blink");
            SetText(button, "Timer", "");
            SetShown(button, "Text", true);
            co_return;
        }
        // Only the first waiting pass switches the button off; later passes change just the
        // minutes and leave the idle animation alone.
        if (IsInteractable(button)) {
            SetInteractable(button, false);
            PlayState(button, "Idle");
            SetShown(button, "Text", false);
        }
        SetText(button, "Timer", std::to_string(MinutesRoundedUp(wait)) + " Min");
        co_await WaitForSecondsRealtime(60.0f);
    }
}

// Day 0 is the list's first child. Gives null when the list is missing or has fewer children than
// days; the day must not be negative.
GameObject* DailyQuests::DayEntry(int day) const {
    GameObject* list = m_GiftListPanel.get();
    if (!list || day >= list->transform().childCount()) return nullptr;
    return &list->transform().GetChild(day)->gameObject();
}

// Opens every day up to the current count and leaves "Current" on the last one alone. Needs a
// count of 0 or more.
void DailyQuests::MarkClaimedDays() {
    for (int day = 0; day <= m_DailyBonusCount; ++day) {
        GameObject* entry = DayEntry(day);
        SetShown(entry, "Checkmark", true);
        SetShown(entry, "Current", false);
        SetShown(entry, "Lock", false);
    }
    SetShown(DayEntry(m_DailyBonusCount), "Current", true);
}

// Count and date are saved as a pair, since the next start measures the elapsed time against that
// count.
void DailyQuests::StoreProgress() {
    ObscuredPrefs::SetInt(PreferenceKeys::DailyBonusCount, m_DailyBonusCount);
    Global::SaveDate(PreferenceKeys::LastPlayedDate, Global::m_LastPlayedDate);
}

}  // namespace Cubrix
