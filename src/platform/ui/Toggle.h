#pragma once
// An on/off switch: a click flips it, its check graphic shows the state.

#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace Cubrix {

class Toggle : public Selectable, public IPointerClickHandler {
public:
    Ref<Graphic> graphic;  // the check mark, shown while on
    UIEvent<bool> onValueChanged;

    bool isOn() const { return m_isOn; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void Awake() override;
    void OnPointerClick(PointerEventData& event) override;

private:
    bool m_isOn = true;
};

}  // namespace Cubrix
