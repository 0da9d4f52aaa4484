#pragma once
// The widgets every screen of the game is made of: a canvas, placed and covering rects, fills,
// labels, buttons, progress bars, message boxes and rows of menu buttons. Builders lay their
// screens out with these, so a name looked up by the game or a test sits where every screen puts it:
// a button's caption is its child "Text", a message box's box is its child "Box".

#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Object.h"

namespace Cubrix {

class Button;
class GameObject;
class Image;
class ModalPanel;
class RectTransform;
class Text;

namespace UiKit {

// Anchor points in a parent's rect.
inline constexpr glm::vec2 kCentre{0.5f, 0.5f};
inline constexpr glm::vec2 kTop{0.5f, 1.0f};
inline constexpr glm::vec2 kBottom{0.5f, 0.0f};
inline constexpr glm::vec2 kTopLeft{0.0f, 1.0f};
inline constexpr glm::vec2 kTopRight{1.0f, 1.0f};
inline constexpr glm::vec2 kBottomLeft{0.0f, 0.0f};
inline constexpr glm::vec2 kBottomRight{1.0f, 0.0f};

// The colours the shop's and the checkpoints' message boxes share: the box, and its buttons that
// go on and that go back.
inline constexpr glm::vec4 kMessageBoxColor{0.16f, 0.18f, 0.24f, 1.0f};
inline constexpr glm::vec4 kGoOnColor{0.2f, 0.6f, 0.3f, 1.0f};
inline constexpr glm::vec4 kGoBackColor{0.6f, 0.25f, 0.22f, 1.0f};

// Caption height over button height, where a screen does not choose its own.
inline constexpr float kCaptionShare = 0.36f;

// A button's fill and its caption: the caption's height as a share of the button's, and its colour.
// A plain colour is a look with the usual caption, white at the usual height.
struct ButtonLook {
    constexpr ButtonLook(glm::vec4 fill, float share = kCaptionShare, glm::vec4 caption = glm::vec4(1.0f))
        : color(fill), captionShare(share), captionColor(caption) {}
    glm::vec4 color;
    float captionShare;
    glm::vec4 captionColor;
};

// One button of a menu row.
struct MenuButton {
    std::string name;
    std::string caption;
    std::function<void()> onClick;
};

// A dimmed layer over a whole parent with a box in its middle.
struct MessageBox {
    RectTransform& layer;
    RectTransform& box;
};

// A click action that runs `operation` (a member function or a callable) on `target` while it
// lives; a control outliving its scene does nothing.
template <class T, class Operation>
std::function<void()> Call(T& target, Operation operation) {
    return [ref = Ref<T>(&target), operation = std::move(operation)] {
        if (T* live = ref.get()) std::invoke(operation, *live);
    };
}
// A click action that hides `object` while it lives: the cancel button of a message box.
std::function<void()> Hide(GameObject& object);

// Makes `root` a canvas that scales with the screen's width and height alike.
RectTransform& AddCanvas(GameObject& root, int sortingOrder = 0);

// A rect of `size` whose centre sits `position` away from the `anchor` point of its parent.
RectTransform& Place(const std::string& name, RectTransform& parent, glm::vec2 anchor, glm::vec2 position,
                     glm::vec2 size);
// A placed rect filled with `color`.
RectTransform& Tile(const std::string& name, RectTransform& parent, glm::vec2 anchor, glm::vec2 position,
                    glm::vec2 size, glm::vec4 color);
// A rect that covers its parent.
RectTransform& Cover(const std::string& name, RectTransform& parent);
Image& Fill(RectTransform& rect, glm::vec4 color);
// A filled rect over the whole parent.
RectTransform& Panel(const std::string& name, RectTransform& parent, glm::vec4 color);
// A panel that stays hidden until the game shows it.
RectTransform& Layer(const std::string& name, RectTransform& parent, glm::vec4 color);

// Centred text on `rect` that lets touches through to what is under it.
Text& Write(RectTransform& rect, const std::string& text, int fontSize, glm::vec4 color = glm::vec4(1.0f));
// The same text on a child `name` that covers `parent`.
Text& Label(RectTransform& parent, const std::string& name, const std::string& text, int fontSize,
            glm::vec4 color = glm::vec4(1.0f));

// A filled rect with its caption, ready for a button or a hold control on top.
RectTransform& ButtonFace(RectTransform& parent, const std::string& name, const std::string& caption, glm::vec2 anchor,
                          glm::vec2 position, glm::vec2 size, const ButtonLook& look);
Button& Clickable(RectTransform& face, std::function<void()> onClick);
Button& ClickButton(RectTransform& parent, const std::string& name, const std::string& caption, glm::vec2 anchor,
                    glm::vec2 position, glm::vec2 size, const ButtonLook& look, std::function<void()> onClick);
// Buttons of one size and look side by side: the first at `first` from `anchor`, each next one
// `step` further on. Returned in the order given.
std::vector<Button*> ButtonRow(RectTransform& parent, glm::vec2 anchor, glm::vec2 first, glm::vec2 step, glm::vec2 size,
                               const ButtonLook& look, std::vector<MenuButton> buttons);

// A track with its child "Fill", which fills from the left as the game sets its amount.
Image& ProgressBar(RectTransform& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                   glm::vec4 trackColor, glm::vec4 fillColor);

// Makes `layer` a dialog that holds the game while it shows; the back key does `onBack` (unset:
// the layer hides). A second call sets the back key's action.
ModalPanel& Dialog(RectTransform& layer, std::function<void()> onBack = {});

// A dialog named `name` dimmed by `shade`, hidden until shown, with the box "Box" of `size` in its middle.
MessageBox AddMessageBox(RectTransform& parent, const std::string& name, glm::vec4 shade, glm::vec2 size,
                         glm::vec4 boxColor);

}  // namespace UiKit

}  // namespace Cubrix
