#pragma once
// Where a widget sits: anchors in its parent's rect, a pivot, an offset and a size.
// Rects are in canvas units; a placement also carries the matrix from the widget's own space
// (origin at its pivot) to screen pixels (origin bottom-left).

#include <array>
#include <string>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/ui/UIRect.h"

namespace Cubrix {

class Canvas;

struct UIPlacement {
    UIRect rect;                   // own space, relative to the pivot
    glm::mat3 toScreen{1.0f};      // 2D affine: own space -> screen pixels

    glm::vec2 ToScreen(glm::vec2 local) const { return glm::vec2(toScreen * glm::vec3(local, 1.0f)); }
    glm::vec2 ToLocal(glm::vec2 screen) const { return glm::vec2(glm::inverse(toScreen) * glm::vec3(screen, 1.0f)); }
    // Corners on screen: bottom-left, top-left, top-right, bottom-right.
    std::array<glm::vec2, 4> ScreenCorners() const;
    // The screen-aligned bounds of the corners.
    UIRect ScreenBounds() const;
    bool ContainsScreenPoint(glm::vec2 screen) const { return rect.Contains(ToLocal(screen)); }
    // Screen pixels per canvas unit along x (canvas scale times the widgets' own scale).
    float pixelScale() const;
};

class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f};

    // A new widget object with a RectTransform under `parent` (a template when the parent is one).
    static RectTransform& Create(std::string name, RectTransform* parent = nullptr);

    // The enclosing widget, or null at a canvas root.
    RectTransform* parentRect() const;
    // The root canvas this widget is drawn on, or null.
    Canvas* canvas() const;

    UIPlacement placement() const;
    // This widget's placement given its parent's (the UI walk computes parents first).
    UIPlacement PlaceIn(const UIPlacement& parent) const;
    UIRect rect() const { return placement().rect; }
    bool ContainsScreenPoint(glm::vec2 screen) const { return placement().ContainsScreenPoint(screen); }

    void SetAnchors(glm::vec2 min, glm::vec2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    // Fills the parent's rect exactly.
    void Stretch();

private:
    UIPlacement RootPlacement() const;
};

}  // namespace Cubrix
