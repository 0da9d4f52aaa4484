#pragma once
// A coin pickup in the world: worth a random number of coins drawn when it is created, paid to the
// player who walks into its trigger. Anything else that touches it leaves it where it is.

#include <functional>

#include <glm/vec2.hpp>

#include "platform/core/Component.h"

namespace Cubrix {

class CoinController : public Component {
public:
    glm::vec2 m_valueRange{1.0f, 1.0f};  // lowest value, one above the highest (truncated to integers)
    int m_coinValue = 1;
    std::function<void()> m_onCollected;  // set by whoever placed the coin, to remember it was taken

    void Awake() override;
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace Cubrix
