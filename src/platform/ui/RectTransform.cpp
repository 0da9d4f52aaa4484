/*
 * Works out where a widget lies on screen from its anchors, pivot, offset and parents. The
 * placement method climbs through parentRect to the root, starts there from the canvas or the
 * whole screen, and applies PlaceIn on the way back down. It caches nothing, so each call repeats
 * the climb; a caller that already holds the parent's placement can use PlaceIn directly.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Canvas.h"

namespace Cubrix {

namespace {

// Scales first, then rotates, then moves. With 90 degrees and a scale of (2, 1), the point (1, 0)
// lands at (0, 2) plus the translation.
glm::mat3 Affine(glm::vec2 translation, float degrees, glm::vec2 scale) {
    const float radians = glm::radians(degrees);
    const float c = std::cos(radians), s = std::sin(radians);
    glm::mat3 m(1.0f);
    m[0] = glm::vec3(c * scale.x, s * scale.x, 0.0f);
    m[1] = glm::vec3(-s * scale.y, c * scale.y, 0.0f);
    m[2] = glm::vec3(translation, 1.0f);
    return m;
}

}  // namespace

std::array<glm::vec2, 4> UIPlacement::ScreenCorners() const {
    return {ToScreen(rect.min), ToScreen({rect.min.x, rect.max().y}), ToScreen(rect.max()),
            ToScreen({rect.max().x, rect.min.y})};
}

UIRect UIPlacement::ScreenBounds() const {
    const auto corners = ScreenCorners();
    glm::vec2 lo = corners[0], hi = corners[0];
    for (const glm::vec2& corner : corners) {
        lo = glm::min(lo, corner);
        hi = glm::max(hi, corner);
    }
    return UIRect::FromMinMax(lo, hi);
}

float UIPlacement::pixelScale() const { return glm::length(glm::vec2(toScreen[0])); }

RectTransform& RectTransform::Create(std::string name, RectTransform* parent) {
    const bool asTemplate = parent && parent->gameObject().isTemplate();
    GameObject& object = asTemplate ? GameObject::CreateTemplate(std::move(name)) : GameObject::Create(std::move(name));
    if (parent) object.transform().SetParent(&parent->transform(), false);
    return object.AddComponent<RectTransform>();
}

RectTransform* RectTransform::parentRect() const {
    Transform* parent = transform().parent();
    // Looks one step up only: a plain object between two widgets ends the chain, and the lower
    // widget then counts as a root.
    return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const {
    const RectTransform* node = this;
    while (RectTransform* up = node->parentRect()) node = up;
    return node->gameObject().GetComponent<Canvas>();
}

UIPlacement RectTransform::placement() const {
    const RectTransform* parent = parentRect();
    return parent ? PlaceIn(parent->placement()) : RootPlacement();
}

UIPlacement RectTransform::RootPlacement() const {
    // A root with a Canvas takes the canvas placement as it is; its own anchors, offset and size
    // play no part.
    if (const Canvas* own = gameObject().GetComponent<Canvas>()) return own->placement();
    // A widget outside any canvas measures itself against the screen, one unit per pixel.
    UIPlacement screen;
    screen.rect = {{0.0f, 0.0f}, Canvas::screenSize()};
    return PlaceIn(screen);
}

UIPlacement RectTransform::PlaceIn(const UIPlacement& parent) const {
    const UIRect& area = parent.rect;
    const glm::vec2 anchorLow = area.min + area.size * anchorMin;
    const glm::vec2 anchorHigh = area.min + area.size * anchorMax;
    // Under a parent 800 wide, anchors at 0 and 1 with a sizeDelta of -20 give a width of 780;
    // when both anchors coincide, the size is sizeDelta itself.
    const glm::vec2 size = anchorHigh - anchorLow + sizeDelta;
    const glm::vec2 pivotPosition = anchorLow + (anchorHigh - anchorLow) * pivot + anchoredPosition;

    UIPlacement result;
    result.rect = {-size * pivot, size};
    const glm::vec3 scale = transform().localScale();
    // Applied right to left: own space to the parent's space, then to the screen. Scale and
    // rotation go into the matrix only, so the rect keeps its unscaled size.
    result.toScreen = parent.toScreen * Affine(pivotPosition, transform().localEulerAngles().z, {scale.x, scale.y});
    return result;
}

void RectTransform::Stretch() {
    anchorMin = glm::vec2(0.0f);
    anchorMax = glm::vec2(1.0f);
    anchoredPosition = glm::vec2(0.0f);
    sizeDelta = glm::vec2(0.0f);
}

}  // namespace Cubrix
