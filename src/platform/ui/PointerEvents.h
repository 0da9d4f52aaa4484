#pragma once
// What a pointer (a finger or the mouse) does to widgets, and the interfaces widgets implement
// to hear it. The event system calls the handlers of the topmost widget under the pointer or of
// its nearest ancestor that has them.

#include <glm/glm.hpp>

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"

namespace Cubrix {

using PointerPhase = TouchPhase;

// One pointer as input reports it this frame.
struct PointerSample {
    int pointerId = 0;
    glm::vec2 position{0.0f};  // screen pixels, origin bottom-left
    PointerPhase phase = PointerPhase::Began;
};

struct PointerEventData {
    int pointerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};
    glm::vec2 pressPosition{0.0f};
    Ref<GameObject> pointerPress;  // the widget that took the press
    Ref<GameObject> pointerDrag;   // the widget that takes drags, if any
    Ref<GameObject> pointerEnter;  // the topmost widget under the pointer
    bool dragging = false;
    bool eligibleForClick = false;
};

struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& event) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& event) = 0;
};
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& event) = 0;
};
struct IPointerEnterHandler {
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& event) = 0;
};
struct IPointerExitHandler {
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& event) = 0;
};
struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& event) = 0;
};
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& event) = 0;
};
struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& event) = 0;
};
// Told when a press elsewhere takes the selection away (an input field ends its edit).
struct IDeselectHandler {
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

}  // namespace Cubrix
