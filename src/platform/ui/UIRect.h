#pragma once
// An axis-aligned rectangle: minimum corner and size.

#include <algorithm>

#include <glm/glm.hpp>

namespace Cubrix {

struct UIRect {
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};

    glm::vec2 max() const { return min + size; }
    glm::vec2 center() const { return min + size * 0.5f; }
    float width() const { return size.x; }
    float height() const { return size.y; }
    bool Contains(glm::vec2 point) const {
        return point.x >= min.x && point.y >= min.y && point.x <= min.x + size.x && point.y <= min.y + size.y;
    }
    // The overlap of two rectangles; empty (zero size) when they do not meet.
    UIRect Intersect(const UIRect& other) const {
        const glm::vec2 lo = glm::max(min, other.min);
        const glm::vec2 hi = glm::min(max(), other.max());
        return {lo, glm::max(hi - lo, glm::vec2(0.0f))};
    }
    static UIRect FromMinMax(glm::vec2 lo, glm::vec2 hi) { return {lo, hi - lo}; }
};

}  // namespace Cubrix
