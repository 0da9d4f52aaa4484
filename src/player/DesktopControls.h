#pragma once
// Keyboard and mouse on the desktop, feeding the same flags and operations as the touch HUD:
// F flies, E presses the toggle button, Tab captures the mouse for play (Tab again or the back key
// lets it go); while captured, the right button adds and the left removes. Walking keys, the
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

    Ref<PlayerController> m_player;
    bool m_mouseSwing = false;
};

}  // namespace Cubrix
