/*
 * Builds user interface objects from small helpers that stack on one another. Place and Cover make
 * a child rect, Fill and Write add an image or a text to one, and the larger helpers chain these
 * into buttons, bars and dialogs. Nothing is kept here between calls: the widgets live in the
 * object tree the caller passes in, and the results refer to them there.
 */
#include "content/UiKit.h"

#include <utility>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageFill.h"
#include "platform/ui/ModalPanel.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Cubrix::UiKit {

std::function<void()> Hide(GameObject& object) {
    // Keeps a Ref instead of a raw pointer, so the action can still run after the object is gone:
    // get() then gives null and the click does nothing.
    return [ref = Ref<GameObject>(&object)] {
        if (GameObject* live = ref.get()) live->SetActive(false);
    };
}

RectTransform& AddCanvas(GameObject& root, int sortingOrder) {
    RectTransform& rect = root.AddComponent<RectTransform>();
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.sortingOrder = sortingOrder;
    return rect;
}

RectTransform& Place(const std::string& name, RectTransform& parent, glm::vec2 anchor, glm::vec2 position,
                     glm::vec2 size) {
    RectTransform& rect = RectTransform::Create(name, &parent);
    // With both anchors on one point the rect does not stretch with its parent, so sizeDelta is
    // its full size and anchoredPosition its offset from that point.
    rect.SetAnchors(anchor, anchor);
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return rect;
}

RectTransform& Tile(const std::string& name, RectTransform& parent, glm::vec2 anchor, glm::vec2 position,
                    glm::vec2 size, glm::vec4 color) {
    RectTransform& rect = Place(name, parent, anchor, position, size);
    Fill(rect, color);
    return rect;
}

RectTransform& Cover(const std::string& name, RectTransform& parent) {
    RectTransform& rect = RectTransform::Create(name, &parent);
    rect.Stretch();
    return rect;
}

Image& Fill(RectTransform& rect, glm::vec4 color) {
    Image& image = rect.gameObject().AddComponent<Image>();
    image.color = color;
    return image;
}

RectTransform& Panel(const std::string& name, RectTransform& parent, glm::vec4 color) {
    RectTransform& rect = Cover(name, parent);
    Fill(rect, color);
    return rect;
}

RectTransform& Layer(const std::string& name, RectTransform& parent, glm::vec4 color) {
    RectTransform& rect = Panel(name, parent, color);
    rect.gameObject().SetActive(false);
    return rect;
}

Text& Write(RectTransform& rect, const std::string& text, int fontSize, glm::vec4 color) {
    Text& label = rect.gameObject().AddComponent<Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.color = color;
    label.alignment = TextAnchor::MiddleCenter;
    label.raycastTarget = false;
    return label;
}

Text& Label(RectTransform& parent, const std::string& name, const std::string& text, int fontSize, glm::vec4 color) {
    return Write(Cover(name, parent), text, fontSize, color);
}

RectTransform& ButtonFace(RectTransform& parent, const std::string& name, const std::string& caption, glm::vec2 anchor,
                          glm::vec2 position, glm::vec2 size, const ButtonLook& look) {
    RectTransform& rect = Tile(name, parent, anchor, position, size, look.color);
    // The caption height is cut to a whole number: a button 110 high with the share 0.36 gets 39,
    // from 39.6.
    Label(rect, "Text", caption, static_cast<int>(size.y * look.captionShare), look.captionColor);
    return rect;
}

Button& Clickable(RectTransform& face, std::function<void()> onClick) {
    Button& button = face.gameObject().AddComponent<Button>();
    button.onClick.AddListener(std::move(onClick));
    return button;
}

Button& ClickButton(RectTransform& parent, const std::string& name, const std::string& caption, glm::vec2 anchor,
                    glm::vec2 position, glm::vec2 size, const ButtonLook& look, std::function<void()> onClick) {
    return Clickable(ButtonFace(parent, name, caption, anchor, position, size, look), std::move(onClick));
}

std::vector<Button*> ButtonRow(RectTransform& parent, glm::vec2 anchor, glm::vec2 first, glm::vec2 step, glm::vec2 size,
                               const ButtonLook& look, std::vector<MenuButton> buttons) {
    std::vector<Button*> made;
    glm::vec2 position = first;
    for (MenuButton& entry : buttons) {
        // The entries are a by-value parameter, so each action can be moved out of them. With
        // first (0, 100) and step (0, -50), the second button sits at (0, 50).
        made.push_back(
            &ClickButton(parent, entry.name, entry.caption, anchor, position, size, look, std::move(entry.onClick)));
        position += step;
    }
    return made;
}

Image& ProgressBar(RectTransform& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                   glm::vec4 trackColor, glm::vec4 fillColor) {
    RectTransform& track = Place(name, parent, anchor, position, size);
    Fill(track, trackColor);
    Image& fill = Fill(Cover("Fill", track), fillColor);
    // Filled mode draws part of the rect according to the image's fill amount, so progress needs
    // no change of size and the rect goes on covering the track.
    fill.type = ImageType::Filled;
    fill.fillMethod = FillMethod::Horizontal;
    fill.fillOrigin = static_cast<int>(OriginHorizontal::Left);
    fill.raycastTarget = false;
    return fill;
}

ModalPanel& Dialog(RectTransform& layer, std::function<void()> onBack) {
    ModalPanel* dialog = layer.gameObject().GetComponent<ModalPanel>();
    // An existing panel is reused, so calling this twice on one layer does not add a second
    // ModalPanel.
    if (!dialog) dialog = &layer.gameObject().AddComponent<ModalPanel>();
    // An empty onBack leaves an earlier action in place; a later call without one does not clear
    // it.
    if (onBack) dialog->onBack = std::move(onBack);
    return *dialog;
}

MessageBox AddMessageBox(RectTransform& parent, const std::string& name, glm::vec4 shade, glm::vec2 size,
                         glm::vec4 boxColor) {
    RectTransform& layer = Layer(name, parent, shade);
    // Layer has already made the object inactive, so adding the panel does not bring the dialog
    // up.
    Dialog(layer);
    RectTransform& box = Place("Box", layer, kCentre, {0.0f, 0.0f}, size);
    Fill(box, boxColor);
    return {layer, box};
}

}  // namespace Cubrix::UiKit
