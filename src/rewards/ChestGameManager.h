#pragma once
// The chest game: when it is available the player gets 3 keys and a board of chests; each key opens
// one chest and shows the coins in it. With the keys used up the sum is offered, tripled by a
// rewarded video if the player likes; claiming pays it once and locks the game for some hours.

#include <functional>

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/time/DateTime.h"

namespace Cubrix {

class ChestGameManager : public Component {
public:
    static constexpr int kKeys = 3;

    static inline Ref<ChestGameManager> m_instance;

    Ref<GameObject> m_chestGameWindowPanel;
    Ref<GameObject> m_chestBoardPanel;    // "Loading" overlay, "List" of chest buttons
    Ref<GameObject> m_claimRewardsPanel;  // child 0 holds "Text_Reward"; "Btn_CollectWithRV"
    Ref<GameObject> m_btnChestGame;       // "Timer", "Text"
    Ref<GameObject> m_keyPanel;           // child 1: the key count
    int m_timeoutChestGame = 6;           // hours locked after a claim
    int m_giftedCoins = 0;
    DateTime m_localTime;
    glm::vec2 m_valueRange{10.0f, 51.0f};

    void Awake() override { m_instance = this; }
    void Start() override { InitChestGame(); }
    void OnDestroy() override;

    void InitChestGame();
    void OpenChestGamePanel();
    void CloseChestGamePanel();
    // `button`: the chest button pressed; its parent holds "Chest" and "Chest_Open".
    void OpenChest(GameObject& button);
    void OnClickDoubleChestGame();
    void GetChestGameReward(int rewardMP);
    void OnClaimRewardClicked();
    void UpdateChestKeyPanel();
    Routine IE_ShowClaimRewardMenu();
    Routine IE_UpdateChestGameTimer();

private:
    void ForEachChest(const std::function<void(GameObject& button)>& action) const;

    void ShowClaimedSum();

    bool m_claimOffered = false;   // the round is over and its sum not yet paid
    bool m_rewardTripled = false;  // one video triples a round, once
};

}  // namespace Cubrix
