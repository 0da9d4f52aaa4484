/*
 * Flattens the enabled canvases into one list of graphics, bottom first. Enabling and disabling
 * keep a shared registry, which GraphicsInDrawOrder filters and sorts through ActiveCanvases. It
 * then walks each canvas's tree depth first, handing placement and clip down from parent to child.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/render/Screen.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectMask.h"

namespace Cubrix {

namespace {

// Canvases in the order they were enabled; handles drop out when a canvas dies.
std::vector<Ref<Canvas>> g_canvases;

}  // namespace

void Canvas::OnEnable() { g_canvases.emplace_back(this); }

void Canvas::OnDisable() {
    // Clears handles of dead canvases along with this one; enabling again appends at the end.
    std::erase_if(g_canvases, [this](const Ref<Canvas>& entry) { return !entry || entry.get() == this; });
}

float Canvas::scaleFactor() const {
    const glm::vec2 screen = screenSize();
    // A zero-sized screen would otherwise give scale 0, and placement divides by the scale.
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f)
        return 1.0f;
    // With interface size 1, a 2400x1080 screen and a 1920x1080 reference give min(1.25, 1) = 1,
    // so the canvas is 2400 by 1080 units.
    return std::min(screen.x / referenceResolution.x, screen.y / referenceResolution.y) * s_uiScale;
}

UIPlacement Canvas::placement() const {
    const float scale = scaleFactor();
    const glm::vec2 screen = screenSize();
    const glm::vec2 size = screen / scale;
    UIPlacement result;
    result.rect = {-size * 0.5f, size};
    // glm fills column by column, so the last three values are the translation: canvas origin to
    // screen centre.
    result.toScreen = glm::mat3(scale, 0.0f, 0.0f, 0.0f, scale, 0.0f, screen.x * 0.5f, screen.y * 0.5f, 1.0f);
    return result;
}

glm::vec2 Canvas::screenSize() {
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

std::vector<Canvas*> Canvas::ActiveCanvases() {
    std::vector<Canvas*> result;
    for (const Ref<Canvas>& entry : g_canvases) {
        Canvas* canvas = entry.get();
        if (!canvas || !canvas->isActiveAndEnabled() || !canvas->gameObject().isLive()) continue;
        // A canvas inside another one draws as part of it.
        if (canvas->GetComponent<RectTransform>() && canvas->GetComponent<RectTransform>()->parentRect()) continue;
        if (std::find(result.begin(), result.end(), canvas) == result.end()) result.push_back(canvas);
    }
    // Stable, so canvases of equal sortingOrder stay in enable order, the latest on top.
    std::stable_sort(result.begin(), result.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return result;
}

std::vector<DrawnGraphic> Canvas::GraphicsInDrawOrder() {
    std::vector<DrawnGraphic> result;
    for (Canvas* canvas : ActiveCanvases()) {
        RectTransform* root = canvas->GetComponent<RectTransform>();
        if (!root) root = &canvas->gameObject().AddComponent<RectTransform>();
        canvas->CollectGraphics(*root, canvas->placement(), DrawnGraphic{}, result);
    }
    return result;
}

void Canvas::CollectGraphics(RectTransform& node, const UIPlacement& placement, const DrawnGraphic& clip,
                             std::vector<DrawnGraphic>& out) const {
    GameObject& object = node.gameObject();
    // Must come before the child loop, which places the children.
    if (auto* grid = object.GetComponent<GridLayoutGroup>(); grid && grid->enabled()) grid->ApplyLayout(placement.rect);

    // Pushed before the children, so they draw on top; the node's own mask doesn't clip these,
    // only its descendants.
    for (Graphic* graphic : object.GetComponents<Graphic>())
        if (graphic->enabled()) out.push_back({graphic, placement, clip.clip, clip.clipped});

    DrawnGraphic childClip = clip;
    if (auto* mask = object.GetComponent<RectMask>(); mask && mask->enabled()) {
        const UIRect bounds = placement.ScreenBounds();
        // Nested masks can only narrow the area; an unclipped parent has no meaningful rect to
        // intersect.
        childClip.clip = clip.clipped ? clip.clip.Intersect(bounds) : bounds;
        childClip.clipped = true;
    }
    for (Transform* child : object.transform().children()) {
        GameObject& childObject = child->gameObject();
        if (!childObject.activeSelf() || childObject.destroyPending()) continue;
        // A child without a RectTransform is skipped with its whole subtree.
        if (auto* childRect = childObject.GetComponent<RectTransform>())
            CollectGraphics(*childRect, childRect->PlaceIn(placement), childClip, out);
    }
}

}  // namespace Cubrix
