/*
 * Builds a modal dialog in code: a canvas above the game, a dimming backdrop, and a box with
 * title, message and a row of buttons. Show returns without waiting; the choice arrives later
 * through the callback. Buttons and back key share one `choose` closure, which lets only the first
 * choice count and removes the dialog.
 */
#include "platform/services/InGameDialog.h"

#include <memory>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ModalPanel.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Cubrix {

namespace {
constexpr int kAboveEverything = 1000;
constexpr glm::vec2 kBoxSize{1000.0f, 640.0f};
constexpr glm::vec2 kButtonSize{280.0f, 110.0f};

Text& Label(RectTransform& parent, const std::string& name, const std::string& text, int fontSize, glm::vec2 anchorMin,
            glm::vec2 anchorMax) {
    RectTransform& rect = RectTransform::Create(name, &parent);
    rect.SetAnchors(anchorMin, anchorMax);
    // Relative to the anchored area, so across the stretched width the label is 60 units narrower
    // than its parent.
    rect.sizeDelta = {-60.0f, 0.0f};
    Text& label = rect.gameObject().AddComponent<Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.alignment = TextAnchor::MiddleCenter;
    // A button's label covers the whole button, so it must let touches through to it.
    label.raycastTarget = false;
    return label;
}
}  // namespace

GameObject& InGameDialog::Show(const std::string& title, const std::string& message,
                               const std::vector<std::string>& buttons, std::function<void(int choice)> onChoice) {
    GameObject& root = GameObject::Create(kName);
    // Stays inactive until the tree is complete, so no half-built dialog is shown.
    root.SetActive(false);
    RectTransform& canvasRect = root.AddComponent<RectTransform>();
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.sortingOrder = kAboveEverything;

    // The dimmed backdrop takes every touch, so nothing behind the dialog reacts.
    RectTransform& backdrop = RectTransform::Create("Backdrop", &canvasRect);
    backdrop.Stretch();
    backdrop.gameObject().AddComponent<Image>().color = {0.0f, 0.0f, 0.0f, 0.55f};

    RectTransform& box = RectTransform::Create("Box", &canvasRect);
    box.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    box.sizeDelta = kBoxSize;
    box.gameObject().AddComponent<Image>().color = {0.16f, 0.18f, 0.22f, 0.96f};
    Label(box, "Title", title, 56, {0.0f, 0.78f}, {1.0f, 0.95f});
    // A long list (the achievements) shrinks to fit the box.
    Text& text = Label(box, "Text", message, 40, {0.0f, 0.28f}, {1.0f, 0.78f});
    text.richText = false;  // messages quote names the player typed
    text.resizeTextForBestFit = true;
    text.resizeTextMinSize = 16;
    text.resizeTextMaxSize = 40;

    // Each button and the back key hold their own copy of `choose`; the shared flag makes the
    // first one used silence the rest.
    auto chosen = std::make_shared<bool>(false);
    auto callback = std::make_shared<std::function<void(int)>>(std::move(onChoice));
    const Ref<GameObject> self(&root);
    auto choose = [self, chosen, callback](int choice) {
        if (*chosen) return;
        *chosen = true;
        // Goes before the callback, so the dialog is already on its way out if the callback opens
        // another. The root may have been destroyed elsewhere, hence the check.
        if (GameObject* dialog = self.get()) Destroy(dialog);
        // May be empty: the game-services lists pass nullptr, as closing them needs no answer.
        if (*callback) (*callback)(choice);
    };
    // The back key answers with the first button, the one that declines.
    root.AddComponent<ModalPanel>().onBack = [choose] { choose(0); };
    // Splits the width into one more gap than there are buttons: two buttons give 1000 / 3,
    // placing them at about 333 and 667.
    const float spacing = kBoxSize.x / static_cast<float>(buttons.size() + 1);
    for (size_t i = 0; i < buttons.size(); ++i) {
        RectTransform& rect = RectTransform::Create("Btn_" + std::to_string(i), &box);
        rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        rect.anchoredPosition = {spacing * static_cast<float>(i + 1), 100.0f};
        rect.sizeDelta = kButtonSize;
        // The last button gets the blue accent; a lone button is therefore both the accented one
        // and the back key's answer.
        rect.gameObject().AddComponent<Image>().color = i + 1 == buttons.size() ? glm::vec4{0.2f, 0.45f, 0.8f, 1.0f}
                                                                                 : glm::vec4{0.3f, 0.32f, 0.36f, 1.0f};
        Label(rect, "Text", buttons[i], 40, {0.0f, 0.0f}, {1.0f, 1.0f});
        rect.gameObject().AddComponent<Button>().onClick.AddListener([choose, i] { choose(static_cast<int>(i)); });
    }
    // Keeps the dialog through a scene change, so its answer can still be given.
    DontDestroyOnLoad(root);
    root.SetActive(true);
    return root;
}

}  // namespace Cubrix
