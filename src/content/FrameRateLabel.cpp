#include "content/FrameRateLabel.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/FrameRateDisplay.h"
#include "state/Global.h"

namespace Cubrix {

namespace {

constexpr glm::vec2 kBottomLeft{0.0f, 0.0f};
constexpr glm::vec2 kSize{150.0f, 46.0f};
// The bottom-left corner stays free at any screen shape: the HUD's arrows stand off it, and the
// shop's and reward panels' buttons are higher up.
constexpr glm::vec2 kMargin{20.0f, 20.0f};

}  // namespace

FrameRateDisplay& FrameRateLabel::Build() {
    GameObject& root = GameObject::Create(CanvasName);
    root.AddComponent<RectTransform>();
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.matchWidthOrHeight = 0.5f;
    canvas.sortingOrder = SortingOrder;

    RectTransform& box = RectTransform::Create("Text", root.GetComponent<RectTransform>());
    box.SetAnchors(kBottomLeft, kBottomLeft);
    box.pivot = kBottomLeft;
    box.anchoredPosition = kMargin;
    box.sizeDelta = kSize;
    Image& backdrop = box.gameObject().AddComponent<Image>();
    backdrop.color = {0.0f, 0.0f, 0.0f, 0.45f};
    backdrop.raycastTarget = false;

    RectTransform& textRect = RectTransform::Create("Label", &box);
    textRect.Stretch();
    Text& text = textRect.gameObject().AddComponent<Text>();
    text.fontSize = 30;
    text.alignment = TextAnchor::MiddleCenter;
    text.color = {0.85f, 1.0f, 0.6f, 1.0f};
    text.raycastTarget = false;
    box.gameObject().SetActive(Global::bShowFrameRate);

    FrameRateDisplay& display = root.AddComponent<FrameRateDisplay>();
    display.text_FPS = &text;
    return display;
}

}  // namespace Cubrix
