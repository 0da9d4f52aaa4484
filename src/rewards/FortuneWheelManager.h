#pragma once
// The fortune wheel: twelve coin sectors. A free spin comes back a few minutes after the last spin;
// in between a rewarded video buys one. The sector is picked by weight before the wheel turns about
// ten circles in 4 seconds, easing in and out, and stops on it. Also home of the weighted pick that
// the wheel, the treasures and the advertising manager share.

#include <array>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/time/DateTime.h"
#include "rewards/LootDropItem.h"

namespace Cubrix {

class SoundController;

class FortuneWheelManager : public Component {
public:
    static constexpr int kSectors = 12;
    static constexpr float kSpinSeconds = 4.0f;

    Ref<SoundController> m_turnSound;
    std::vector<LootDropItem> Weights = std::vector<LootDropItem>(kSectors, LootDropItem{1.0f});
    Ref<GameObject> Circle;  // the disc; turned about the screen axis
    Ref<GameObject> Startpos;
    Ref<GameObject> m_panelWOF;
    Ref<GameObject> m_btnClose;
    Ref<GameObject> m_btnSpin;     // free spin
    Ref<GameObject> m_btnAdsSpin;  // spin for a video
    Ref<GameObject> m_textTime;
    Ref<GameObject> m_btnWOF;  // animator of the wheel's menu button
    int m_timeOut = 60;        // minutes from a spin to the next free spin
    bool m_isStarted = false;
    std::array<float, kSectors> _sectorsAngles{};
    float _finalAngle = 0.0f;
    float _startAngle = 0.0f;
    float _currentLerpRotationTime = 0.0f;
    DateTime m_spinLastPlayedDate;

    void Start() override;
    void FixedUpdate() override;

    void ShowWOF();
    void TurnWheel();
    void OnClickAdsSpin();
    void CheckForBonus();
    void ShowBonus();
    void GiveAwardByAngle();

    // Coins of the sector the wheel rests on: its angle modulo 360, a negative multiple of 30 or 0.
    static int CoinsForAngle(int angle);
    float discAngle() const { return m_discAngle; }

    // Picks a row by weight and returns its position. Writes each row's range and percent on the
    // way; negative weights are reset to 0 (with a warning). An empty table, all-zero weights or a
    // draw on a range boundary log an error and give 0.
    static int GetPrediction(std::vector<LootDropItem>& _Weights);
    // The same pick with the draw given: `fraction` in [0, 1] of the total weight.
    static int GetPrediction(std::vector<LootDropItem>& _Weights, float fraction);

private:
    void SetButtonsInteractable(bool interactable);
    void SetDiscAngle(float degrees);

    float m_discAngle = 0.0f;
    int m_lastPrize = 0;  // coins of the last spin, announced until the wheel opens again
};

}  // namespace Cubrix
