#pragma once
// The coin pickup: a gold disc standing upright with a trigger around it, worth 1 to 3 coins, on
// the "Coin" layer so the look raycast passes through it to the block behind.

namespace Cubrix {

class GameObject;

class CoinTemplate {
public:
    static constexpr const char* TemplateName = "Coin";

    static GameObject& Create();
};

}  // namespace Cubrix
