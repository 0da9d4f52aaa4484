#pragma once
// A panel that holds the game while it shows: a dialog that asks for text or a choice. Open panels
// form a stack; while any is open the captured mouse is free for the panel, its first text field
// has the keyboard, and the player's input code leaves the world alone. The back key closes the
// topmost; when the last one closes, a mouse that was captured for play is captured again.

#include <functional>

#include "platform/core/Component.h"

namespace Cubrix {

class ModalPanel : public Component {
public:
    // What the back key does to this panel (its cancel button); unset, the panel hides.
    std::function<void()> onBack;

    // Whether any panel holds the game.
    static bool AnyOpen();
    // Whether a panel took this frame's back key, so nothing else answers it.
    static bool BackKeyTaken();
    // The player who wanted the mouse captured is gone: closing the panels leaves it free.
    static void ForgetCapture();

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    void FocusFirstField();

    int m_openedFrame = 0;
    bool m_focusPending = false;
};

}  // namespace Cubrix
