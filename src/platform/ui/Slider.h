#pragma once
// A value in a range, set by pressing or dragging along the slider; fill and handle follow it.

#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace Cubrix {

class Slider : public Selectable, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Direction direction = Direction::LeftToRight;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    Ref<RectTransform> fillRect;    // stretched from the start to the value
    Ref<RectTransform> handleRect;  // placed at the value
    UIEvent<float> onValueChanged;

    float value() const { return m_value; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float normalizedValue() const;
    void SetNormalizedValue(float normalized) { SetValue(minValue + (maxValue - minValue) * normalized); }

    void Awake() override;
    void OnPointerDown(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;

private:
    float Clamped(float value) const;
    void UpdateVisuals();
    void SetFromPointer(glm::vec2 screenPoint);
    int axis() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1; }
    bool reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }

    float m_value = 0.0f;
};

}  // namespace Cubrix
