/*
 * Plays a chest round as a loop driven by the stored key count and lock date. With no keys left at
 * start, or after a claim, a coroutine waits until Global::m_lastChestGameDate, which holds the
 * moment the lock ends, then deals keys and closes the chests. Opening a chest spends a key and
 * adds its coins to m_giftedCoins; the last key leads, after a short delay, to the claim box.
 * Claiming pays that sum, moves the date on and starts the coroutine again.
 */
#include "rewards/ChestGameManager.h"

#include <algorithm>

#include "environment/CoinLinks.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/prefs/ObscuredPrefs.h"
#include "platform/ui/Button.h"
#include "rewards/RewardClock.h"
#include "rewards/RewardLinks.h"
#include "rewards/RewardWidgets.h"
#include "state/Global.h"
#include "state/PreferenceKeys.h"

namespace Cubrix {

namespace {

using namespace RewardWidgets;
using std::chrono::hours;

// Null for a missing parent or an index past its last child; a negative index is not checked, so
// pass 0 or more.
GameObject* ChildAt(GameObject* parent, int index) {
    if (!parent || index >= parent->transform().childCount()) return nullptr;
    return &parent->transform().GetChild(index)->gameObject();
}

GameObject* ParentOf(GameObject& object) {
    Transform* parent = object.transform().parent();
    return parent ? &parent->gameObject() : nullptr;
}

}  // namespace

// A newer manager may already have put itself in m_instance, so the link is cleared only if it
// still points here.
void ChestGameManager::OnDestroy() {
    if (m_instance == this) m_instance.reset();
}

void ChestGameManager::InitChestGame() {
    m_localTime = RewardClock::Now();
    // Without a stored date the lock ends now, so the timer deals the first keys without a wait.
    Global::m_lastChestGameDate = m_localTime;
    if (ObscuredPrefs::HasKey(PreferenceKeys::LastChestGameDate)) {
        Global::TryConvert(ObscuredPrefs::GetString(PreferenceKeys::LastChestGameDate), Global::m_lastChestGameDate);
    }
    if (Global::GetChestKeyCount() <= 0) {
        StartCoroutine(IE_UpdateChestGameTimer());
    } else {
        SetInteractable(m_btnChestGame.get(), true);
        PlayState(m_btnChestGame.get(), "Blink");
    }
}

Routine ChestGameManager::IE_UpdateChestGameTimer() {
    while (true) {
        const DateTime now = RewardClock::Now();
        // Locked at 14:00 for 6 hours, the end is 20:00; with the clock set back to 9:00 that is
        // 11 hours away, so the end becomes 15:00.
        if (Global::m_lastChestGameDate - now > hours{m_timeoutChestGame}) {
            // The clock went back since the claim: the lock lasts one timeout from now, no more.
            Global::m_lastChestGameDate = now + hours{m_timeoutChestGame};
            Global::SaveDate(PreferenceKeys::LastChestGameDate, Global::m_lastChestGameDate);
        }
        const Ticks wait = Global::m_lastChestGameDate - now;
        GameObject* button = m_btnChestGame.get();
        if (wait <= Ticks::zero()) break;
        // The button's own state marks whether the switch to the locked look is done, so it is not
        // repeated each second.
        if (IsInteractable(button)) {
            SetInteractable(button, false);
            PlayState(button, "Idle");
            SetShown(button, "Text", false);
        }
        SetText(button, "Timer", Countdown(wait));
        co_await WaitForSecondsRealtime(1.0f);
    }
    GameObject* button = m_btnChestGame.get();
    SetInteractable(button, true);
    PlayState(button, "Blink");
    SetText(button, "Timer", "");
    SetShown(button, "Text", true);
    // The keys and the round's state are reset together: a leftover sum or m_rewardTripled would
    // carry into the new round.
    Global::SetChestKeyCount(kKeys);
    m_giftedCoins = 0;
    m_claimOffered = false;
    m_rewardTripled = false;
    ForEachChest([](GameObject& chest) {
        SetInteractable(&chest, true);
        GameObject* slot = ParentOf(chest);
        SetShown(slot, "Chest_Open", false);
        SetShown(slot, "Chest", true);
        SetText(ChildAt(Child(slot, "Chest_Open"), 0), "", "N/A");
    });
}

void ChestGameManager::OpenChestGamePanel() {
    SetShown(m_chestGameWindowPanel.get(), "", true);
    if (m_claimOffered) {
        // The window was closed on the sum of a finished round: offer it again.
        ShowClaimedSum();
        return;
    }
    SetShown(m_chestBoardPanel.get(), "", true);
    SetShown(m_claimRewardsPanel.get(), "", false);
    SetShown(m_chestBoardPanel.get(), "Loading", false);
    SetText(ChildAt(m_keyPanel.get(), 1), "", std::to_string(std::max(0, Global::GetChestKeyCount())));
    SetShown(m_keyPanel.get(), "", true);
}

void ChestGameManager::CloseChestGamePanel() { SetShown(m_chestGameWindowPanel.get(), "", false); }

void ChestGameManager::OpenChest(GameObject& button) {
    const int keys = Global::GetChestKeyCount();
    if (keys <= 0 || !IsInteractable(&button)) return;
    Global::SetChestKeyCount(keys - 1);
    // The last key starts the claim coroutine here, before this chest's coins are added; its
    // 1.3-second wait lets the sum include them.
    UpdateChestKeyPanel();
    SetInteractable(&button, false);
    GameObject* slot = ParentOf(button);
    SetShown(slot, "Chest_Open", true);
    SetShown(slot, "Chest", false);
    const int coins = Random::Range(static_cast<int>(m_valueRange.x), static_cast<int>(m_valueRange.y));
    m_giftedCoins += coins;
    SetText(ChildAt(Child(slot, "Chest_Open"), 0), "", std::to_string(coins));
}

void ChestGameManager::UpdateChestKeyPanel() {
    const int keys = std::max(0, Global::GetChestKeyCount());
    SetText(ChildAt(m_keyPanel.get(), 1), "", std::to_string(keys));
    if (keys > 0) return;
    StartCoroutine(IE_ShowClaimRewardMenu());
    SetShown(m_keyPanel.get(), "", false);
    ForEachChest([](GameObject& chest) { SetInteractable(&chest, false); });
}

Routine ChestGameManager::IE_ShowClaimRewardMenu() {
    SetShown(m_chestBoardPanel.get(), "Loading", true);
    co_await WaitForSecondsRealtime(1.3f);
    // Until this is set, claiming and tripling do nothing; once set, reopening the window leads
    // back to the sum.
    m_claimOffered = true;
    ShowClaimedSum();
}

void ChestGameManager::ShowClaimedSum() {
    SetShown(m_chestBoardPanel.get(), "", false);
    GameObject* box = m_claimRewardsPanel.get();
    SetShown(box, "", true);
    SetText(ChildAt(box, 0), "Text_Reward", std::to_string(m_giftedCoins));
    GameObject* video = Child(box, "Btn_CollectWithRV");
    // The label shows three times the sum, 90 as 270, while GetChestGameReward multiplies by what
    // it is passed; the two factors must match.
    const bool canTriple = !m_rewardTripled && RewardLinks::AdsReady();
    SetInteractable(video, canTriple);
    SetText(video, "Text_Reward", canTriple ? std::to_string(m_giftedCoins * 3) : "N/A");
}

void ChestGameManager::OnClickDoubleChestGame() {
    if (RewardLinks::showRewardVideo) RewardLinks::showRewardVideo(RewardZone::DoubleChestGame);
}

// Multiplies once per round, and just while the sum is on offer: 90 becomes 270, and a second call
// leaves it there.
void ChestGameManager::GetChestGameReward(int rewardMP) {
    if (!m_claimOffered || m_rewardTripled) return;
    m_rewardTripled = true;
    m_giftedCoins *= rewardMP;
    SetText(ChildAt(m_claimRewardsPanel.get(), 0), "Text_Reward", std::to_string(m_giftedCoins));
    SetInteractable(Child(m_claimRewardsPanel.get(), "Btn_CollectWithRV"), false);
}

void ChestGameManager::OnClaimRewardClicked() {
    if (!m_claimOffered) return;
    // Cleared before the coins are paid, so a second click finds nothing on offer.
    m_claimOffered = false;
    SetShown(m_chestGameWindowPanel.get(), "", false);
    const int coins = m_giftedCoins;
    m_giftedCoins = 0;
    if (CoinLinks::updateCoins) CoinLinks::updateCoins(coins, true);
    Global::m_lastChestGameDate = RewardClock::Now() + hours{m_timeoutChestGame};
    Global::SaveDate(PreferenceKeys::LastChestGameDate, Global::m_lastChestGameDate);
    StartCoroutine(IE_UpdateChestGameTimer());
}

void ChestGameManager::ForEachChest(const std::function<void(GameObject& button)>& action) const {
    GameObject* list = Child(m_chestBoardPanel.get(), "List");
    if (!list) return;
    // The board may be hidden when the timer resets the chests, so buttons on inactive objects
    // must be found too, hence the true.
    for (Button* button : list->GetComponentsInChildren<Button>(true)) action(button->gameObject());
}

}  // namespace Cubrix
