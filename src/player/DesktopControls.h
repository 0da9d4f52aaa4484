#pragma once
// Keyboard, mouse and gamepad on the desktop, feeding the same flags and operations as the touch
// HUD: F (or the pad's north button) flies, E (west) presses the toggle button, Tab captures the
// mouse for play (Tab again or the back key lets it go); while captured, the right button adds and
// the left removes, as the pad's right and left triggers do at any time. Walking keys, the
// space bar (up) and Left Shift or C (down) are read by the player itself, and the captured mouse
// turns the view in the rotators.

#include "platform/core/Component.h"

namespace Cubrix {

class PlayerController;

class DesktopControls : public Component {
public:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    void ToggleFlying();
    void PressToggle();
    void SetCaptured(bool captured);
    void FollowMouseButtons();
    void StartMouseSwing(int blockEvent);
    void EndMouseSwing();
    void FollowPadTriggers();

    Ref<PlayerController> m_player;
    bool m_mouseSwing = false;
};

}  // namespace Cubrix
