/*
 * Moves the content's anchoredPosition in answer to drags and lets it glide on afterwards. Drags
 * and the glide both go through ScrollBy, which, when clamped, adds OverflowCorrection to pull the
 * content back over the viewport. OnDrag builds up m_velocity, OnEndDrag keeps or clears it, and
 * LateUpdate spends it once m_dragging is false.
 */
#include "platform/ui/ScrollRect.h"

#include <cmath>
#include <limits>

#include "platform/time/Time.h"

namespace Cubrix {

RectTransform* ScrollRect::viewRect() const {
    return viewport ? viewport.get() : GetComponent<RectTransform>();
}

void ScrollRect::ScrollBy(glm::vec2 delta) {
    RectTransform* moving = content.get();
    if (!moving) return;
    if (!horizontal) delta.x = 0.0f;
    if (!vertical) delta.y = 0.0f;
    moving->anchoredPosition += delta;
    // The correction is measured after the move and covers both axes, including one whose
    // scrolling is switched off.
    if (movementType == MovementType::Clamped) moving->anchoredPosition += OverflowCorrection();
}

glm::vec2 ScrollRect::OverflowCorrection() const {
    RectTransform* view = viewRect();
    RectTransform* moving = content.get();
    if (!view || !moving) return glm::vec2(0.0f);
    const UIPlacement viewPlace = view->placement();
    const UIPlacement contentPlace = moving->placement();
    // Content bounds in the viewport's space.
    glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (glm::vec2 corner : contentPlace.ScreenCorners()) {
        const glm::vec2 local = viewPlace.ToLocal(corner);
        lo = glm::min(lo, local);
        hi = glm::max(hi, local);
    }
    const UIRect& area = viewPlace.rect;
    glm::vec2 correction(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        const float contentSize = hi[axis] - lo[axis], viewSize = area.size[axis];
        if (contentSize < viewSize) {
            // Smaller content stays where its pivot puts it inside the viewport.
            const float excess = viewSize - contentSize;
            // Widens the bounds to the viewport's size. With a view of 100, content of 60 and a
            // pivot at 1, all 40 go to the low side, so the content's high edge lines up with the
            // viewport's.
            lo[axis] -= excess * moving->pivot[axis];
            hi[axis] += excess * (1.0f - moving->pivot[axis]);
        }
        // The bounds are now at least as large as the viewport, so at most one side can be
        // uncovered. If the view starts at -50 and the content at -40, the correction is -10.
        if (lo[axis] > area.min[axis]) correction[axis] = area.min[axis] - lo[axis];
        else if (hi[axis] < area.max()[axis]) correction[axis] = area.max()[axis] - hi[axis];
    }
    // Viewport units to the content's parent units.
    const float viewScale = viewPlace.pixelScale();
    const RectTransform* parent = moving->parentRect();
    const float parentScale = parent ? parent->placement().pixelScale() : viewScale;
    // With 2 pixels per unit in the viewport and 1 in the content's parent, a correction of 10
    // becomes 20.
    return parentScale > 0.0f ? correction * (viewScale / parentScale) : correction;
}

void ScrollRect::OnBeginDrag(PointerEventData& /*event*/) {
    m_dragging = true;
    m_velocity = glm::vec2(0.0f);
}

void ScrollRect::OnDrag(PointerEventData& event) {
    if (!content) return;
    const RectTransform* parent = content->parentRect();
    const float scale = parent ? parent->placement().pixelScale() : 1.0f;
    if (scale <= 0.0f) return;
    const glm::vec2 delta = event.delta / scale;
    ScrollBy(delta);
    const float frame = Time::unscaledDeltaTime();
    // Averages the old speed with this frame's to smooth out jitter: a steady drag at 100 units
    // per second gives 50, then 75, then 87.5.
    if (frame > 0.0f) m_velocity = glm::mix(m_velocity, delta / frame, 0.5f);
}

void ScrollRect::OnEndDrag(PointerEventData& /*event*/) {
    m_dragging = false;
    if (!inertia) m_velocity = glm::vec2(0.0f);
}

void ScrollRect::LateUpdate() {
    if (m_dragging || m_velocity == glm::vec2(0.0f)) return;
    const float frame = Time::unscaledDeltaTime();
    // Raising the rate to the frame time makes the slowdown independent of the frame rate; at 60
    // frames per second each frame keeps about 97 percent. The decay alone wouldn't reach zero,
    // hence the cutoff below.
    m_velocity *= std::pow(decelerationRate, frame);
    if (glm::length(m_velocity) < 1.0f) {
        m_velocity = glm::vec2(0.0f);
        return;
    }
    const glm::vec2 before = content ? content->anchoredPosition : glm::vec2(0.0f);
    ScrollBy(m_velocity * frame);
    // Stop at the limits instead of pressing against them.
    if (content) {
        // An axis that covered less than half of its intended step has hit a limit: 3 units out of
        // 10 stops it, while the other axis glides on.
        const glm::vec2 moved = content->anchoredPosition - before;
        for (int axis = 0; axis < 2; ++axis)
            if (std::abs(moved[axis]) < std::abs(m_velocity[axis] * frame) * 0.5f) m_velocity[axis] = 0.0f;
    }
}

}  // namespace Cubrix
