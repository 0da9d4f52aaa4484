/*
 * Keeps a number inside a range and mirrors it in the anchors of a fill and a handle. A press or
 * drag becomes a fraction of the track, then a value, and goes through SetValue, which clamps it,
 * moves the visuals and tells listeners. SetValueWithoutNotify does the same without the event.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace Cubrix {

void Slider::Awake() {
    Selectable::Awake();
    SetValueWithoutNotify(m_value);
}

float Slider::Clamped(float value) const {
    // std::clamp needs its low bound first, so the bounds are sorted; a range may then run from 10
    // down to 0.
    const float low = std::min(minValue, maxValue), high = std::max(minValue, maxValue);
    value = std::clamp(value, low, high);
    return wholeNumbers ? std::round(value) : value;
}

void Slider::SetValue(float value) {
    const float clamped = Clamped(value);
    // Compared after clamping, so dragging on past the end of the track fires no further events.
    if (clamped == m_value) return;
    SetValueWithoutNotify(clamped);
    onValueChanged.Invoke(m_value);
}

void Slider::SetValueWithoutNotify(float value) {
    m_value = Clamped(value);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    // Equal bounds would divide by zero below.
    if (maxValue == minValue) return 0.0f;
    return std::clamp((m_value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::UpdateVisuals() {
    const int along = axis();
    const float normalized = reversed() ? 1.0f - normalizedValue() : normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        // Right to left at 0.25 gives 0.75 here, so the fill spans 0.75 to 1.
        fill->anchorMin[along] = reversed() ? normalized : 0.0f;
        fill->anchorMax[along] = reversed() ? 1.0f : normalized;
    }
    if (RectTransform* handle = handleRect.get()) handle->anchorMin[along] = handle->anchorMax[along] = normalized;
}

void Slider::OnPointerDown(PointerEventData& event) {
    Selectable::OnPointerDown(event);
    if (IsInteractable()) SetFromPointer(event.position);
}

void Slider::OnDrag(PointerEventData& event) {
    if (IsInteractable()) SetFromPointer(event.position);
}

void Slider::SetFromPointer(glm::vec2 screenPoint) {
    // The handle or fill moves inside its parent, so that parent's rect is the track.
    const RectTransform* track = handleRect ? handleRect->parentRect() : fillRect ? fillRect->parentRect() : nullptr;
    if (!track) track = GetComponent<RectTransform>();
    if (!track) return;
    const UIPlacement placement = track->placement();
    const int along = axis();
    if (placement.rect.size[along] <= 0.0f) return;
    const glm::vec2 local = placement.ToLocal(screenPoint);
    float normalized = std::clamp((local[along] - placement.rect.min[along]) / placement.rect.size[along], 0.0f, 1.0f);
    // Undoes the flip made in UpdateVisuals, so the handle lands under the pointer.
    if (reversed()) normalized = 1.0f - normalized;
    SetNormalizedValue(normalized);
}

}  // namespace Cubrix
