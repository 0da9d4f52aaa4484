/*
 * Holds the index of the chosen option, mirrors it in a caption, and builds a temporary list of
 * item buttons directly under the canvas root. Show creates a blocker and then the list; a click
 * on the blocker or an item leads to Hide, in the second case through Choose, which then stores
 * the value. A set m_list is what counts as open, so Hide clears the handles along with the
 * objects.
 */
#include "platform/ui/Dropdown.h"

#include <algorithm>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"

namespace Cubrix {

void Dropdown::Awake() {
    Selectable::Awake();
    // Copies start closed, even when the original had its list open.
    m_list.reset();
    // Only the handles are dropped here; Hide would also deactivate and destroy whatever they
    // refer to.
    m_blocker.reset();
    RefreshShownValue();
}

void Dropdown::OnDisable() {
    Hide();
    Selectable::OnDisable();
}

void Dropdown::SetValue(int value) {
    const int previous = m_value;
    SetValueWithoutNotify(value);
    // Compares the clamped value: with three options and 2 chosen, SetValue(9) stays at 2 and
    // listeners hear nothing.
    if (m_value != previous) onValueChanged.Invoke(m_value);
}

void Dropdown::SetValueWithoutNotify(int value) {
    // The empty case needs its own branch, because std::clamp with an upper bound of -1 below the
    // lower bound 0 is undefined.
    m_value = options.empty() ? 0 : std::clamp(value, 0, static_cast<int>(options.size()) - 1);
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& text : texts) options.push_back({text, nullptr});
    RefreshShownValue();
}

// Listeners are not told, although the value falls back to 0.
void Dropdown::ClearOptions() {
    options.clear();
    m_value = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    // options is public and can shrink without m_value following, so the index is checked again
    // before use.
    const OptionData* shown = m_value >= 0 && m_value < static_cast<int>(options.size()) ? &options[m_value] : nullptr;
    if (Text* caption = captionText.get()) caption->text = shown ? shown->text : std::string();
    if (Image* picture = captionImage.get()) {
        picture->sprite = shown ? shown->image : nullptr;
        // The image is switched off when the option has no picture, which keeps it out of the
        // canvas walk.
        picture->SetEnabled(picture->sprite != nullptr);
    }
}

void Dropdown::OnPointerClick(PointerEventData& /*event*/) {
    if (!IsInteractable()) return;
    if (IsExpanded()) Hide();
    else Show();
}

void Dropdown::Show() {
    RectTransform* own = GetComponent<RectTransform>();
    Canvas* canvas = own ? own->canvas() : nullptr;
    RectTransform* root = canvas ? canvas->GetComponent<RectTransform>() : nullptr;
    if (IsExpanded() || !root || options.empty()) return;

    // A clear panel over the whole canvas: a press outside the list closes it.
    RectTransform& blocker = RectTransform::Create("Blocker", root);
    blocker.Stretch();
    // Full transparency does not stop it from catching presses, since the raycast looks at
    // raycastTarget and not at colour.
    blocker.gameObject().AddComponent<Image>().color = glm::vec4(0.0f);
    // The listeners hold a handle instead of a raw this, so a click that comes after the dropdown
    // has died does nothing.
    Ref<Dropdown> self(this);
    blocker.gameObject().AddComponent<Button>().onClick.AddListener([self] {
        if (self) self->Hide();
    });
    m_blocker = Ref<GameObject>(&blocker.gameObject());

    // The list hangs from the dropdown's bottom edge, measured in the canvas's own space.
    const UIPlacement rootPlace = root->placement();
    // Goes through screen pixels because the dropdown may sit deep in the tree, while the list is
    // a direct child of the root.
    const UIRect bounds = own->placement().ScreenBounds();
    const glm::vec2 low = rootPlace.ToLocal(bounds.min), high = rootPlace.ToLocal(bounds.max());
    const float height = itemHeight * static_cast<float>(options.size());
    // On a canvas whose bottom is at -540, a dropdown edge at -400 with three items of 60 would
    // reach -580, so the list opens upward.
    const bool above = low.y - height < rootPlace.rect.min.y;

    RectTransform& list = RectTransform::Create("Dropdown List", root);
    list.anchorMin = list.anchorMax = glm::vec2(0.0f);
    list.pivot = above ? glm::vec2(0.0f, 0.0f) : glm::vec2(0.0f, 1.0f);
    // Both anchors are the root's bottom-left corner, so the position is counted from there: x =
    // -100 on a root starting at -960 becomes 860.
    list.anchoredPosition = glm::vec2(low.x, above ? high.y : low.y) - rootPlace.rect.min;
    list.sizeDelta = {high.x - low.x, height};
    list.gameObject().AddComponent<Image>().color = listColor;
    m_list = Ref<GameObject>(&list.gameObject());

    for (int i = 0; i < static_cast<int>(options.size()); ++i) {
        RectTransform& item = RectTransform::Create("Item " + std::to_string(i) + ": " + options[i].text, &list);
        item.anchorMin = {0.0f, 1.0f};
        item.anchorMax = {1.0f, 1.0f};
        item.pivot = {0.5f, 1.0f};
        item.sizeDelta = {0.0f, itemHeight};
        // Items hang from the top edge of the list, y growing upward: with a height of 60, item 2
        // sits at -120.
        item.anchoredPosition = {0.0f, -itemHeight * static_cast<float>(i)};
        item.gameObject().AddComponent<Image>().color = i == m_value ? selectedItemColor : itemColor;
        item.gameObject().AddComponent<Button>().onClick.AddListener([self, i] {
            if (self) self->Choose(i);
        });

        RectTransform& label = RectTransform::Create("Item Label", &item);
        label.Stretch();
        label.sizeDelta = {-20.0f, 0.0f};
        Text& text = label.gameObject().AddComponent<Text>();
        text.text = options[i].text;
        text.fontSize = itemFontSize;
        text.color = itemTextColor;
        text.alignment = TextAnchor::MiddleLeft;
        // Hits then land on the item's Image, not on its label.
        text.raycastTarget = false;
    }
}

void Dropdown::Hide() {
    for (Ref<GameObject>* part : {&m_list, &m_blocker}) {
        if (GameObject* object = part->get()) {
            // Deactivating takes the object out of drawing and raycasts at once, whenever the
            // destruction itself takes effect.
            object->SetActive(false);
            Destroy(object);
        }
        part->reset();
    }
}

std::vector<GameObject*> Dropdown::listItems() const {
    std::vector<GameObject*> items;
    if (GameObject* list = m_list.get())
        for (Transform* child : list->transform().children()) items.push_back(&child->gameObject());
    return items;
}

void Dropdown::Choose(int index) {
    // The list closes first, so onValueChanged listeners find the dropdown closed and may open it
    // again.
    Hide();
    SetValue(index);
}

}  // namespace Cubrix
