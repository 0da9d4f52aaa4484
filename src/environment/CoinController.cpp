/*
 * Draws the coin's worth as it wakes and pays it out once when the player touches it.
 */
#include "environment/CoinController.h"

#include "environment/CoinLinks.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider.h"

namespace Cubrix {

void CoinController::Awake() {
    m_coinValue = Random::Range(static_cast<int>(m_valueRange.x), static_cast<int>(m_valueRange.y));
}

void CoinController::OnTriggerEnter(Collider& other) {
    // A second contact while destruction is still pending must not pay again.
    if (destroyPending() || !other.gameObject().CompareTag("Player")) return;
    if (CoinLinks::updateCoins) CoinLinks::updateCoins(m_coinValue, true);
    if (CoinLinks::countCollectedCoins) CoinLinks::countCollectedCoins(m_coinValue);
    // Reported before Destroy, while the coin still exists.
    if (m_onCollected) m_onCollected();
    Destroy(&gameObject());
}

}  // namespace Cubrix
