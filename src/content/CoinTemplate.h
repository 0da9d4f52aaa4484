#pragma once
// The coin pickup: a gold disc standing upright with a trigger around it, worth 1 to 3 coins, on
// the "Coin" layer so the look raycast passes through it to the block behind; and the placement
// that lays coins on the ground of every chunk that appears.

namespace Cubrix {

class CoinPlacement;
class GameObject;

class CoinTemplate {
public:
    static constexpr const char* TemplateName = "Coin";

    static constexpr const char* PlacementName = "Coins";

    static GameObject& Create();
    // The scene object that lays copies of a new coin template on the chunks as they appear.
    static CoinPlacement& BuildPlacement();
};

}  // namespace Cubrix
