/*
 * Runs the chest round as a cycle between a timer coroutine and the player's clicks. When the lock
 * runs out, IE_UpdateChestGameTimer hands out keys and resets the board; OpenChest spends the keys
 * and adds up m_GiftedCoins. The last key starts IE_ShowClaimRewardMenu, which offers the sum, and
 * OnClaimRewardClicked pays it, stores the next unlock time and starts the timer again.
 * m_ClaimOffered guards the paying and tripling steps.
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
#include "shell/Global.h"
#include "shell/PreferenceKeys.h"

namespace Cubrix {

namespace {

using namespace RewardWidgets;
using std::chrono::hours;

// A null parent or an index past the last child gives null, so lookups can be chained without
// checks in between.
GameObject* ChildAt(GameObject* parent, int index) {
    if (!parent || index >= parent->transform().childCount()) return nullptr;
    return &parent->transform().GetChild(index)->gameObject();
}

GameObject* ParentOf(GameObject& object) {
    Transform* parent = object.transform().parent();
    return parent ? &parent->gameObject() : nullptr;
}

}  // namespace

void ChestGameManager::OnDestroy() {
    if (m_Instance == this) m_Instance.reset();
}

void ChestGameManager::InitChestGame() {
    m_LocalTime = RewardClock::Now();
    // The date holds the moment the game unlocks, not the moment of the claim. Starting from now
    // means that without a stored date the wait is zero and the round opens at once.
    Global::m_LastChestGameDate = m_LocalTime;
    if (ObscuredPrefs::HasKey(PreferenceKeys::LastChestGameDate)) {
        Global::TryConvert(ObscuredPrefs::GetString(PreferenceKeys::LastChestGameDate), Global::m_LastChestGameDate);
    }
    // Keys left over mean a round is still open, so the timer must not run: it would refill the
    // keys and clear the sum.
    if (Global::GetChestKeyCount() <= 0) {
        StartCoroutine(IE_UpdateChestGameTimer());
    } else {
        SetInteractable(m_BtnChestGame.get(), true);
        PlayState(m_BtnChestGame.get(), "Blink");
    }
}

Routine ChestGameManager::IE_UpdateChestGameTimer() {
    while (true) {
        const DateTime now = RewardClock::Now();
        // With a timeout of 6 hours, a stored unlock at 18:00 and a clock now showing 09:00, the
        // wait would be 9 hours; it is cut to 6 and the game opens at 15:00.
        if (Global::m_LastChestGameDate - now > hours{m_TimeoutChestGame}) {
            // The clock went back since the claim: the lock lasts one timeout from now, no more.
            Global::m_LastChestGameDate = now + hours{m_TimeoutChestGame};
            Global::SaveDate(PreferenceKeys::LastChestGameDate, Global::m_LastChestGameDate);
        }
        const Ticks wait = Global::m_LastChestGameDate - now;
        GameObject* button = m_BtnChestGame.get();
        if (wait <= Ticks::zero()) break;
        // The button is switched to its locked look only on the first pass; later passes find it
        // disabled and just refresh the countdown.
        if (IsInteractable(button)) {
            SetInteractable(button, false);
            PlayState(button, "Idle");
            SetShown(button, "Text", false);
        }
        SetText(button, "Timer", Countdown(wait));
        co_await WaitForSecondsRealtime(1.0f);
    }
    GameObject* button = m_BtnChestGame.get();
    SetInteractable(button, true);
    PlayState(button, "Blink");
    SetText(button, "Timer", "");
    SetShown(button, "Text", true);
    // Reached once the wait is over. Keys, sum and both flags are reset together, so nothing of
    // the last round can be claimed or tripled in the new one.
    Global::SetChestKeyCount(kKeys);
    m_GiftedCoins = 0;
    m_ClaimOffered = false;
    m_RewardTripled = false;
    ForEachChest([](GameObject& chest) {
        SetInteractable(&chest, true);
        GameObject* slot = ParentOf(chest);
        SetShown(slot, "Chest_Open", false);
        SetShown(slot, "Chest", true);
        SetText(ChildAt(Child(slot, "Chest_Open"), 0), "", "N/A");
    });
}

void ChestGameManager::OpenChestGamePanel() {
    SetShown(m_ChestGameWindowPanel.get(), "", true);
    if (m_ClaimOffered) {
        // The window was closed on the sum of a finished round: offer it again.
        ShowClaimedSum();
        return;
    }
    SetShown(m_ChestBoardPanel.get(), "", true);
    SetShown(m_ClaimRewardsPanel.get(), "", false);
    SetShown(m_ChestBoardPanel.get(), "Loading", false);
    SetText(ChildAt(m_KeyPanel.get(), 1), "", std::to_string(std::max(0, Global::GetChestKeyCount())));
    SetShown(m_KeyPanel.get(), "", true);
}

void ChestGameManager::CloseChestGamePanel() { SetShown(m_ChestGameWindowPanel.get(), "", false); }

// A press counts only with a key left and the chest still enabled. Disabling the chest keeps it
// from taking a second key.
void ChestGameManager::OpenChest(GameObject& button) {
    const int keys = Global::GetChestKeyCount();
    if (keys <= 0 || !IsInteractable(&button)) return;
    Global::SetChestKeyCount(keys - 1);
    UpdateChestKeyPanel();
    SetInteractable(&button, false);
    GameObject* slot = ParentOf(button);
    SetShown(slot, "Chest_Open", true);
    SetShown(slot, "Chest", false);
    const int coins = Random::Range(static_cast<int>(m_ValueRange.x), static_cast<int>(m_ValueRange.y));
    // On the last key UpdateChestKeyPanel has already started the claim coroutine. Its wait of 1.3
    // seconds lets these coins join the sum before ShowClaimedSum reads it.
    m_GiftedCoins += coins;
    SetText(ChildAt(Child(slot, "Chest_Open"), 0), "", std::to_string(coins));
}

void ChestGameManager::UpdateChestKeyPanel() {
    const int keys = std::max(0, Global::GetChestKeyCount());
    SetText(ChildAt(m_KeyPanel.get(), 1), "", std::to_string(keys));
    if (keys > 0) return;
    StartCoroutine(IE_ShowClaimRewardMenu());
    SetShown(m_KeyPanel.get(), "", false);
    // Without keys the remaining chests are disabled too; the timer coroutine enables them for the
    // next round.
    ForEachChest([](GameObject& chest) { SetInteractable(&chest, false); });
}

Routine ChestGameManager::IE_ShowClaimRewardMenu() {
    SetShown(m_ChestBoardPanel.get(), "Loading", true);
    co_await WaitForSecondsRealtime(1.3f);
    // Set only after the wait, so until then claiming and tripling do nothing and reopening the
    // window shows the board.
    m_ClaimOffered = true;
    ShowClaimedSum();
}

void ChestGameManager::ShowClaimedSum() {
    SetShown(m_ChestBoardPanel.get(), "", false);
    GameObject* box = m_ClaimRewardsPanel.get();
    SetShown(box, "", true);
    SetText(ChildAt(box, 0), "Text_Reward", std::to_string(m_GiftedCoins));
    GameObject* video = Child(box, "Btn_CollectWithRV");
    // The video button is offered once per round and only while an ad is ready. For a sum of 40 it
    // shows 120, otherwise "N/A".
    const bool canTriple = !m_RewardTripled && RewardLinks::AdsReady();
    SetInteractable(video, canTriple);
    SetText(video, "Text_Reward", canTriple ? std::to_string(m_GiftedCoins * 3) : "N/A");
}

void ChestGameManager::OnClickDoubleChestGame() {
    if (RewardLinks::showRewardVideo) RewardLinks::showRewardVideo(RewardZone::DoubleChestGame);
}

void ChestGameManager::GetChestGameReward(int rewardMP) {
    // A reward that arrives after the claim, or a second one in the same round, is ignored. With
    // 40 coins and rewardMP 3 the sum becomes 120.
    if (!m_ClaimOffered || m_RewardTripled) return;
    m_RewardTripled = true;
    m_GiftedCoins *= rewardMP;
    SetText(ChildAt(m_ClaimRewardsPanel.get(), 0), "Text_Reward", std::to_string(m_GiftedCoins));
    SetInteractable(Child(m_ClaimRewardsPanel.get(), "Btn_CollectWithRV"), false);
}

void ChestGameManager::OnClaimRewardClicked() {
    if (!m_ClaimOffered) return;
    // The flag is cleared before the coins are paid, so a second click returns early and the sum
    // is paid once.
    m_ClaimOffered = false;
    SetShown(m_ChestGameWindowPanel.get(), "", false);
    const int coins = m_GiftedCoins;
    m_GiftedCoins = 0;
    if (CoinLinks::updateCoins) CoinLinks::updateCoins(coins, true);
    // The new unlock time must be set before the coroutine starts; with the old one already past,
    // the next round would open at once.
    Global::m_LastChestGameDate = RewardClock::Now() + hours{m_TimeoutChestGame};
    Global::SaveDate(PreferenceKeys::LastChestGameDate, Global::m_LastChestGameDate);
    StartCoroutine(IE_UpdateChestGameTimer());
}

void ChestGameManager::ForEachChest(const std::function<void(GameObject& button)>& action) const {
    GameObject* list = Child(m_ChestBoardPanel.get(), "List");
    // Without a "List" under the board there is nothing to visit, and the action is not called.
    if (!list) return;
    for (Button* button : list->GetComponentsInChildren<Button>(true)) action(button->gameObject());
}

}  // namespace Cubrix
