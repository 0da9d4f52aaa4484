#pragma once
// A treasure in the world: a coin pickup pays its coins to the player who walks into it, a chest
// opens the treasure menu. Either is gone once the player has touched it.

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "rewards/TreasureController.h"

namespace Cubrix {

class TreasureObject : public Component {
public:
    glm::vec2 m_valueRange{1.0f, 2.0f};  // lowest value, one above the highest (truncated to integers)
    ETreasureType m_type = ETreasureType::coin;
    int m_coinValue = 1;

    void Awake() override;
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace Cubrix
