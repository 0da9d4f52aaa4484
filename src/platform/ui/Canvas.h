#pragma once
// The root of a screen-space user interface. Its rect covers the screen, measured in canvas units
// scaled from a reference resolution so one layout fits phones and desktops alike.

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/ui/RectTransform.h"

namespace Cubrix {

class Graphic;

// How a canvas fits its reference resolution to the screen.
enum class ScreenMatch {
    // By the screen's width, its height or a blend of the two (matchWidthOrHeight).
    WidthOrHeight,
    // By the smaller of the two: the whole reference layout shows on every screen, with room left
    // on the longer side (a phone's 20:9, a tablet's 4:3).
    Expand,
};

// One graphic as the UI walk meets it: draw order is the order of these entries.
struct DrawnGraphic {
    Graphic* graphic = nullptr;
    UIPlacement placement;
    UIRect clip;        // screen pixels
    bool clipped = false;
};

class Canvas : public Component {
public:
    glm::vec2 referenceResolution{1920.0f, 1080.0f};
    ScreenMatch screenMatch = ScreenMatch::WidthOrHeight;
    // 0 matches the screen's width to the reference width, 1 its height, between blends the two.
    float matchWidthOrHeight = 0.0f;
    // Canvases draw in ascending order; later ones lie on top.
    int sortingOrder = 0;

    void OnEnable() override;
    void OnDisable() override;

    // Screen pixels per canvas unit, times the interface size.
    float scaleFactor() const;
    // The player's interface size: every canvas draws this much larger (1: as designed).
    static void SetUiScale(float scale) { s_uiScale = scale; }
    static float uiScale() { return s_uiScale; }
    UIPlacement placement() const;

    // The screen that canvases fill, in pixels.
    static glm::vec2 screenSize();

    // Active root canvases, bottom first.
    static std::vector<Canvas*> ActiveCanvases();
    // Every visible graphic of every canvas in draw order (bottom first), after running the
    // layout groups that sit on the way.
    static std::vector<DrawnGraphic> GraphicsInDrawOrder();

private:
    static inline float s_uiScale = 1.0f;
    void CollectGraphics(RectTransform& node, const UIPlacement& placement, const DrawnGraphic& clip,
                         std::vector<DrawnGraphic>& out) const;
};

}  // namespace Cubrix
