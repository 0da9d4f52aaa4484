#pragma once
// A button held down rather than clicked: onHold hears true when a finger presses it and false
// when that finger lifts or the press is cancelled (the arrows, jump and block buttons).

#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace Cubrix {

class HoldButton : public Selectable {
public:
    UIEvent<bool> onHold;

    void OnPointerDown(PointerEventData& event) override;
    void OnPointerUp(PointerEventData& event) override;
    // A button hidden mid-press lets go, so the player never keeps walking on its own.
    void OnDisable() override;

private:
    bool m_held = false;
};

}  // namespace Cubrix
