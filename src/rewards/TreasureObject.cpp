/*
 * Picks a coin value when the object wakes and, on the player's touch, pays it or hands the chest
 * type to the treasure controller.
 */
#include "rewards/TreasureObject.h"

#include "environment/CoinLinks.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider.h"

namespace Cubrix {

void TreasureObject::Awake() {
    m_CoinValue = Random::Range(static_cast<int>(m_ValueRange.x), static_cast<int>(m_ValueRange.y));
}

void TreasureObject::OnTriggerEnter(Collider& other) {
    // The object may still receive triggers after Destroy was requested; without this check a
    // second one would pay again.
    if (destroyPending() || !other.gameObject().CompareTag("Player")) return;
    if (m_Type == ETreasureType::coin) {
        if (CoinLinks::updateCoins) CoinLinks::updateCoins(m_CoinValue, true);
    } else if (TreasureController* controller = TreasureController::m_Instance.get()) {
        controller->ShowTreasureMenu(static_cast<int>(m_Type));
    }
    Destroy(&gameObject());
}

}  // namespace Cubrix
