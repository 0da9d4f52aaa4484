#pragma once
// The shop canvas of a scene: the coin display, the shop menu with one tab of block buttons per
// catalogue tab, the purchase box, the coin popup, the not-enough-coins hint and the confirmations
// for going back to the menu and for leaving the game. Wires every control to the ShopController and
// gives it the catalogue loader's template: the shipped catalogue and an icon for each block on it.

namespace Cubrix {

class ShopController;

class ShopBuilder {
public:
    static constexpr const char* CanvasName = "Shop";
    static constexpr const char* TabNames[] = {"Nature", "Building", "Shapes", "Colours", "Glass", "Furniture", "Animals"};

    static ShopController& Build();
};

}  // namespace Cubrix
