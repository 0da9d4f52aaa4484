#pragma once
// Treasures under broken blocks: a weighted roll per destroyed block may leave a coin pickup or a
// bronze, silver or gold chest where the block was. A chest opens a menu: a rewarded video opens
// it, a second one triples its coins, and the claim pays once.
//
// Only touching a chest makes it the current one; blocks broken while its menu is open roll their
// own treasure without touching it.

#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "rewards/LootDropItem.h"

namespace Cubrix {

enum class ETreasureType : int32_t { none = 0, coin = 1, bronzeChest = 2, silverChest = 3, goldChest = 4, platinumChest = 5, beskariumChest = 6 };

class TreasureController : public Component {
public:
    static inline Ref<TreasureController> m_instance;

    // Entry t - 1 is the pickup of type t (coin, bronze, silver, gold).
    std::vector<Ref<GameObject>> m_treasureObjects;
    // Entry t - 2 for the chest of type t; each sits two levels deep in its menu.
    std::vector<Ref<GameObject>> m_closedChestMenu;
    std::vector<Ref<GameObject>> m_openChestMenu;
    int m_currentTreasure = 0;
    // One row per ETreasureType, in value order.
    std::vector<LootDropItem> Weights{{850}, {100}, {25}, {15}, {10}, {0}, {0}};
    int m_bronzeTreasureCount = 200;
    int m_silverTreasureCount = 300;
    int m_goldTreasureCount = 400;
    int m_currentTreasureCount = -1;

    void Awake() override;
    void OnDestroy() override;

    // Rolls what the block destroyed at `position` leaves; the type spawned (none when nothing).
    ETreasureType SpawnTreasure(glm::vec3 position);
    void ShowTreasureMenu(int treasureType);
    void OnOpenChestClicked();
    void OnDoubleTreaseureClicked();
    void ClaimTreasure();
    void ShowTreasureDoubleMenu();
    void ShowFinalRewardMenu();
    void GetCurrentTreasureCount(int rewardMP);

    bool chestOpened() const { return m_chestOpened; }

private:
    bool IsChest(int type) const { return type >= 2 && type <= 4; }
    void HideMenus();

    bool m_chestOpened = false;  // the current chest's first video was watched
    bool m_chestTripled = false;
};

}  // namespace Cubrix
