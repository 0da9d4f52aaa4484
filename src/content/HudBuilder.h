#pragma once
// The HUD canvas of the game scene: the main panel with the movement arrows, jump, block and use
// buttons, the reward and shop buttons, screenshot and fly; the underwater tint, the banner editor
// and the loading screen; the screenshot sharer on its root. Wires every control to the scene's
// UIController.

#include <string>

namespace Cubrix {

class GameObject;
class RectTransform;
class UIController;

class HudBuilder {
public:
    static constexpr const char* CanvasName = "HUD";

    static UIController& Build();
};

}  // namespace Cubrix
