#include "platform/services/InGameMessage.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Cubrix {

namespace {
constexpr int kAboveTheGame = 900;  // under the dialogs, over everything else
constexpr glm::vec2 kStripSize{940.0f, 130.0f};
}  // namespace

GameObject& InGameMessage::Show(const std::string& message, float seconds) {
    if (GameObject* previous = GameObject::Find(kName)) Destroy(previous);
    GameObject& root = GameObject::Create(kName);
    root.SetActive(false);
    RectTransform& canvasRect = root.AddComponent<RectTransform>();
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.sortingOrder = kAboveTheGame;

    RectTransform& strip = RectTransform::Create("Strip", &canvasRect);
    // Low in the middle, between the thumbs' controls and over a bar of quick slots, where the
    // world shows least of what the player looks at.
    strip.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    strip.anchoredPosition = {0.0f, 240.0f};
    strip.sizeDelta = kStripSize;
    Image& backing = strip.gameObject().AddComponent<Image>();
    backing.color = {0.1f, 0.12f, 0.15f, 0.85f};
    backing.raycastTarget = false;

    RectTransform& textRect = RectTransform::Create("Text", &strip);
    textRect.Stretch();
    textRect.sizeDelta = {-40.0f, 0.0f};
    Text& text = textRect.gameObject().AddComponent<Text>();
    text.text = message;
    text.fontSize = 36;
    text.alignment = TextAnchor::MiddleCenter;
    text.resizeTextForBestFit = true;
    text.resizeTextMinSize = 16;
    text.resizeTextMaxSize = 36;
    text.raycastTarget = false;

    DontDestroyOnLoad(root);
    root.SetActive(true);
    Destroy(&root, seconds);
    return root;
}

}  // namespace Cubrix
