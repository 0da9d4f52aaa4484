/*
 * Draws the coin's value on creation and, when the player touches it, reports that value to the
 * linked services and destroys the coin.
 */
#include "environment/Coin_Controller.h"

#include "environment/CoinLinks.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider.h"

namespace Cubrix {

void Coin_Controller::Awake() {
    m_CoinValue = Random::Range(static_cast<int>(m_ValueRange.x), static_cast<int>(m_ValueRange.y));
}

void Coin_Controller::OnTriggerEnter(Collider& other) {
    // A coin already waiting to be destroyed is ignored, so a second touch does not pay twice.
    if (destroyPending() || !other.gameObject().CompareTag("Player")) return;
    if (CoinLinks::updateCoins) CoinLinks::updateCoins(m_CoinValue, true);
    if (CoinLinks::countCollectedCoins) CoinLinks::countCollectedCoins(m_CoinValue);
    Destroy(&gameObject());
}

}  // namespace Cubrix
