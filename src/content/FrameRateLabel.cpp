#include "content/FrameRateLabel.h"

#include "content/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/FrameRateDisplay.h"
#include "state/Global.h"

namespace Cubrix {

namespace {

constexpr glm::vec2 kSize{150.0f, 46.0f};
// The bottom-left corner stays free at any screen shape: the HUD's arrows stand off it, and the
// shop's and reward panels' buttons are higher up.
constexpr glm::vec2 kMargin{20.0f, 20.0f};

}  // namespace

FrameRateDisplay& FrameRateLabel::Build() {
    GameObject& root = GameObject::Create(CanvasName);
    RectTransform& canvas = UiKit::AddCanvas(root, SortingOrder);

    RectTransform& box = UiKit::Place("Text", canvas, UiKit::kBottomLeft, kMargin, kSize);
    box.pivot = UiKit::kBottomLeft;
    UiKit::Fill(box, {0.0f, 0.0f, 0.0f, 0.45f}).raycastTarget = false;
    Text& text = UiKit::Label(box, "Label", "", 30, {0.85f, 1.0f, 0.6f, 1.0f});
    box.gameObject().SetActive(Global::bShowFrameRate);

    FrameRateDisplay& display = root.AddComponent<FrameRateDisplay>();
    display.text_FPS = &text;
    return display;
}

}  // namespace Cubrix
