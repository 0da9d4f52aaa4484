#pragma once
// Where the standard advertising banner lies: 520 x 100 at the top centre of the screen, on a
// canvas of its own, scaled as every canvas is.

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace Cubrix::Testing {

inline UIRect BannerStrip() {
    GameObject& root = GameObject::Create("BannerStripProbe");
    RectTransform& canvasRect = root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>();
    RectTransform& strip = RectTransform::Create("Strip", &canvasRect);
    strip.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    strip.pivot = {0.5f, 1.0f};
    strip.sizeDelta = {520.0f, 100.0f};
    return strip.placement().ScreenBounds();
}

}  // namespace Cubrix::Testing
