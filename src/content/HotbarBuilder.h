#pragma once
// The hotbar strip at the bottom of the HUD's main panel: nine slots with an icon, a highlight
// frame and the number key, each a button that holds its block. Hidden with the main panel.

namespace Cubrix {

class Hotbar;
class UIController;

class HotbarBuilder {
public:
    static constexpr const char* StripName = "Hotbar";

    static Hotbar& Build(UIController& hud);
};

}  // namespace Cubrix
