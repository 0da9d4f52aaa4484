/*
 * Turns a prize wheel whose result is drawn before it moves. TurnWheel picks a sector by weight
 * and sets the final angle, FixedUpdate eases the disc there over kSpinSeconds, and the angle it
 * rests at is turned back into coins. Each finished turn then moves m_spinLastPlayedDate, which
 * holds when the next free spin is due, and CheckForBonus shows either the free button or a
 * countdown and the video button. The order of sectors ties Weights, the angles and kSectorCoins
 * together.
 */
#include "rewards/FortuneWheelManager.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "environment/CoinLinks.h"
#include "environment/SoundController.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/prefs/ObscuredPrefs.h"
#include "platform/time/Time.h"
#include "rewards/DailyQuests.h"
#include "rewards/RewardClock.h"
#include "rewards/RewardLinks.h"
#include "rewards/RewardWidgets.h"
#include "state/Global.h"
#include "state/PreferenceKeys.h"

namespace Cubrix {

namespace {

using namespace RewardWidgets;
using std::chrono::minutes;

constexpr int kSectorCoins[FortuneWheelManager::kSectors] = {50, 65, 75, 100, 150, 200, 250, 300, 350, 400, 450, 500};

// Child `index` of the daily quests' wheel button: 1 its caption, 2 its minutes text.
GameObject* WheelButtonChild(int index) {
    DailyQuests* quests = DailyQuests::m_instance.get();
    GameObject* button = quests ? quests->m_btnSpinWheel.get() : nullptr;
    if (!button || index >= button->transform().childCount()) return nullptr;
    return &button->transform().GetChild(index)->gameObject();
}

}  // namespace

void FortuneWheelManager::Start() {
    m_spinLastPlayedDate = RewardClock::Now();
    if (ObscuredPrefs::HasKey(PreferenceKeys::FreeSpinLastPlayedDate)) {
        Global::TryConvert(ObscuredPrefs::GetString(PreferenceKeys::FreeSpinLastPlayedDate), m_spinLastPlayedDate);
    }
    CheckForBonus();
}

void FortuneWheelManager::ShowWOF() {
    // Forgets the last prize, so reopening the wheel does not announce it again.
    m_lastPrize = 0;
    if (m_panelWOF) m_panelWOF->SetActive(true);
    CheckForBonus();
}

void FortuneWheelManager::CheckForBonus() {
    const DateTime now = RewardClock::Now();
    if (m_spinLastPlayedDate - now > minutes{m_timeOut}) {
        // The clock went back since the last spin: wait one timeout from now, no more.
        m_spinLastPlayedDate = now + minutes{m_timeOut};
        Global::SaveDate(PreferenceKeys::FreeSpinLastPlayedDate, m_spinLastPlayedDate);
    }
    const Ticks wait = m_spinLastPlayedDate - now;
    if (wait <= Ticks::zero()) {
        PlayState(m_btnWOF.get(), "Blink");
        SetText(WheelButtonChild(2), "", "");
        SetShown(WheelButtonChild(1), "", true);
        SetText(m_textTime.get(), "", "");
        SetShown(m_btnSpin.get(), "", true);
        SetShown(m_btnAdsSpin.get(), "", false);
        return;
    }
    // The prize of the spin just made stays in view above the countdown while the wheel shows.
    const std::string prize = m_lastPrize > 0 ? "You won " + std::to_string(m_lastPrize) + " coins!\n" : "";
    SetText(m_textTime.get(), "", prize + "Next Free Spin: " + Countdown(wait));
    SetText(WheelButtonChild(2), "", std::to_string(MinutesRoundedUp(wait)) + " Min");
    SetShown(WheelButtonChild(1), "", false);
    if (m_btnSpin && m_btnSpin->activeSelf()) {
        m_btnSpin->SetActive(false);
        SetShown(m_btnAdsSpin.get(), "", true);
    }
    // ShowWOF and ShowBonus come here too; without this check each call would start another
    // repeat. The repeat also brings the free button back when the wait runs out.
    if (!IsInvoking("CheckForBonus")) {
        InvokeRepeating("CheckForBonus", 1.0f, 1.0f, [ref = Ref<FortuneWheelManager>(this)] {
            if (FortuneWheelManager* wheel = ref.get()) wheel->CheckForBonus();
        });
    }
}

void FortuneWheelManager::TurnWheel() {
    if (m_isStarted) return;
    m_isStarted = true;
    SetButtonsInteractable(false);
    if (m_turnSound) m_turnSound->PlaySound();
    _currentLerpRotationTime = 0.0f;
    // The last turn may have left m_discAngle at -3630. Drawing the same sector again gives that
    // same _finalAngle, and FixedUpdate would end the turn at once; -30 looks the same and avoids
    // it.
    SetDiscAngle(_startAngle);
    for (int i = 0; i < kSectors; ++i) _sectorsAngles[static_cast<size_t>(i)] = 30.0f * static_cast<float>(i + 1);
    int sector = GetPrediction(Weights);
    // A table longer than the wheel cannot name a sector it does not have.
    if (sector >= kSectors) sector = 0;
    // Ten whole turns plus the sector's angle: sector 2 gives -(90 + 3600) = -3690.
    _finalAngle = -(_sectorsAngles[static_cast<size_t>(sector)] + 3600.0f);
}

void FortuneWheelManager::FixedUpdate() {
    if (!m_isStarted) return;
    _currentLerpRotationTime += Time::fixedDeltaTime();
    if (_currentLerpRotationTime > kSpinSeconds || m_discAngle == _finalAngle) {
        _currentLerpRotationTime = kSpinSeconds;
        m_isStarted = false;
        // Drops the whole turns and keeps the sign, -3690 giving -90, and must come before
        // GiveAwardByAngle reads it. The disc still ends at _finalAngle below, since eased is 1 by
        // then.
        _startAngle = std::fmod(_finalAngle, 360.0f);
        GiveAwardByAngle();
        Invoke("EnableButtons", 0.5f, [ref = Ref<FortuneWheelManager>(this)] {
            if (FortuneWheelManager* wheel = ref.get()) wheel->SetButtonsInteractable(true);
        });
    }
    const float u = _currentLerpRotationTime / kSpinSeconds;
    // Starts slowly, is fastest in the middle and slows to a stop: u of 0.25 gives about 0.10, and
    // 0.5 gives 0.5.
    const float eased = std::clamp(u * u * u * (u * (6.0f * u - 15.0f) + 10.0f), 0.0f, 1.0f);
    SetDiscAngle(_startAngle + (_finalAngle - _startAngle) * eased);
}

void FortuneWheelManager::GiveAwardByAngle() {
    m_lastPrize = CoinsForAngle(static_cast<int>(_startAngle));
    if (CoinLinks::updateCoins) CoinLinks::updateCoins(m_lastPrize, true);
    ShowBonus();
}

void FortuneWheelManager::ShowBonus() {
    PlayState(m_btnWOF.get(), "Idle");
    // Any finished turn passes here, so a spin restarts the full wait however it was started.
    m_spinLastPlayedDate = RewardClock::Now() + minutes{m_timeOut};
    Global::SaveDate(PreferenceKeys::FreeSpinLastPlayedDate, m_spinLastPlayedDate);
    CheckForBonus();  // announces the prize at once; the countdown repeats on its own
}

void FortuneWheelManager::OnClickAdsSpin() {
    if (RewardLinks::showRewardVideo) RewardLinks::showRewardVideo(RewardZone::WheelOfFortune);
}

// A resting angle of -90 gives index 2, 75 coins, and -330 gives index 10, 450; 0 is the last
// sector's 360 degrees, 500 coins. Angles no sector stops at pay 0.
int FortuneWheelManager::CoinsForAngle(int angle) {
    if (angle == 0) return kSectorCoins[kSectors - 1];
    if (angle > 0 || angle % 30 != 0 || angle < -330) return 0;
    return kSectorCoins[-angle / 30 - 1];
}

void FortuneWheelManager::SetButtonsInteractable(bool interactable) {
    SetInteractable(m_btnSpin.get(), interactable);
    SetInteractable(m_btnAdsSpin.get(), interactable);
    SetInteractable(m_btnClose.get(), interactable);
}

void FortuneWheelManager::SetDiscAngle(float degrees) {
    m_discAngle = degrees;
    if (Circle) Circle->transform().SetLocalEulerAngles({0.0f, 0.0f, degrees});
}

int FortuneWheelManager::GetPrediction(std::vector<LootDropItem>& _Weights) { return GetPrediction(_Weights, Random::value()); }

// Lays the weights end to end and returns the row the draw falls in: weights 1 and 3 span 0 to 1
// and 1 to 4, so a fraction of 0.5 draws 2 and picks row 1. Negative weights are set to 0 in the
// caller's table.
int FortuneWheelManager::GetPrediction(std::vector<LootDropItem>& _Weights, float fraction) {
    float total = 0.0f;
    for (LootDropItem& item : _Weights) {
        if (item.probabilityWeight < 0.0f) {
            Log::Warning("You can't have negative weight on an item. Reseting item's weight to 0.");
            item.probabilityWeight = 0.0f;
        }
        item.probabilityRangeFrom = total;
        total += item.probabilityWeight;
        item.probabilityRangeTo = total;
    }
    // With nothing to share, every row's share is 0 rather than 0 / 0.
    for (LootDropItem& item : _Weights) item.probabilityPercent = total > 0.0f ? item.probabilityWeight / total * 100.0f : 0.0f;

    const float draw = fraction * total;
    for (size_t i = 0; i < _Weights.size(); ++i) {
        // A row of weight 0 starts and ends at the same point, so these strict tests cannot pick
        // it.
        if (_Weights[i].probabilityRangeFrom < draw && _Weights[i].probabilityRangeTo > draw) return static_cast<int>(i);
    }
    // An empty table or one with no weight ends here; row 0 still gives the wheel a sector to stop
    // at.
    Log::Error("Item couldn't be picked... Be sure that all of your active loot drop tables have assigned at least one item!");
    return 0;
}

}  // namespace Cubrix
