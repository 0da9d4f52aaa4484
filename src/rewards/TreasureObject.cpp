/*
 * Draws a coin value at start-up, then on the player's touch pays it or opens the menu, and
 * destroys its object.
 */
#include "rewards/TreasureObject.h"

#include "environment/CoinLinks.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider.h"

namespace Cubrix {

void TreasureObject::Awake() {
    m_coinValue = Random::Range(static_cast<int>(m_valueRange.x), static_cast<int>(m_valueRange.y));
}

void TreasureObject::OnTriggerEnter(Collider& other) {
    // A destroyed object may still get triggers until it is removed; the destroyPending test stops
    // a second payment.
    if (destroyPending() || !other.gameObject().CompareTag("Player")) return;
    if (m_type == ETreasureType::coin) {
        if (CoinLinks::updateCoins) CoinLinks::updateCoins(m_coinValue, true);
    } else if (TreasureController* controller = TreasureController::m_instance.get()) {
        controller->ShowTreasureMenu(static_cast<int>(m_type));
    }
    Destroy(&gameObject());
}

}  // namespace Cubrix
