#pragma once
// The root of a screen-space user interface. Its rect covers the screen, measured in canvas units
// scaled from a reference resolution so one layout fits phones and desktops alike.

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/ui/RectTransform.h"

namespace Cubrix {

class Graphic;


// One graphic as the UI walk meets it: draw order is the order of these entries.
struct DrawnGraphic {
    Graphic* graphic = nullptr;
    UIPlacement placement;
    UIRect clip;        // screen pixels
    bool clipped = false;
};

class Canvas : public Component {
public:
    // Fitted to the screen by the shorter side: the whole reference layout shows on every screen,
    // with room left on the longer side (a phone's 20:9, a tablet's 4:3).
    glm::vec2 referenceResolution{1920.0f, 1080.0f};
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
