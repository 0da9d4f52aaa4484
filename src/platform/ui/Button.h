#pragma once
// A pressable widget: its click listeners run when a press is released over it.

#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace Cubrix {

class Button : public Selectable, public IPointerClickHandler {
public:
    UIEvent<> onClick;

    void OnPointerClick(PointerEventData& /*event*/) override {
        if (IsInteractable()) onClick.Invoke();
    }
};

}  // namespace Cubrix
