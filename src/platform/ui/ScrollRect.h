#pragma once
// A scroll view: content larger than its viewport moves with drags and keeps gliding after a
// flick, never leaving the viewport uncovered. The viewport clips it (give it a RectMask).

#include <glm/glm.hpp>

#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"

namespace Cubrix {

class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // none: this widget's own rect
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Clamped;
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the speed left after one second

    glm::vec2 velocity() const { return m_velocity; }
    void StopMovement() { m_velocity = glm::vec2(0.0f); }
    // Moves the content by a distance in canvas units, within the limits.
    void ScrollBy(glm::vec2 delta);

    void OnBeginDrag(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    void OnEndDrag(PointerEventData& event) override;
    void LateUpdate() override;

private:
    RectTransform* viewRect() const;
    // How far the content must move to cover the viewport again, in the content's parent units.
    glm::vec2 OverflowCorrection() const;

    bool m_dragging = false;
    glm::vec2 m_velocity{0.0f};
};

}  // namespace Cubrix
