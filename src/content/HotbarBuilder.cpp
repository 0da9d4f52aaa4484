/*
 * Lays out a strip of button cells and fills the Hotbar component's lists with the parts that
 * change later. A cell stacks highlight, well, icon and key number in that order, with later
 * children drawn over earlier ones. The HUD's main panel has to be set beforehand, or the strip
 * hangs on the HUD's own rectangle instead.
 */
#include "content/HotbarBuilder.h"

#include <string>

#include "content/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/UIController.h"
#include "shop/Hotbar.h"

namespace Cubrix {

namespace {

constexpr float kSlot = 96.0f;
constexpr float kGap = 8.0f;

// A positive inset shrinks the child on all sides and a negative one grows it: in a 96-unit cell,
// 4 gives 88 and -5 gives 106.
RectTransform& Inset(const std::string& name, RectTransform& parent, float inset) {
    RectTransform& rect = UiKit::Cover(name, parent);
    rect.sizeDelta = {-inset * 2.0f, -inset * 2.0f};
    return rect;
}

}  // namespace

Hotbar& HotbarBuilder::Build(UIController& hud) {
    RectTransform* panel = hud.mainPanel ? hud.mainPanel->GetComponent<RectTransform>() : hud.GetComponent<RectTransform>();
    RectTransform& strip =
        UiKit::Tile(StripName, *panel, UiKit::kBottom, {0.0f, 16.0f},
                    {Hotbar::SlotCount * (kSlot + kGap) + kGap, kSlot + 2.0f * kGap}, {0.0f, 0.0f, 0.0f, 0.45f});
    strip.pivot = {0.5f, 0.0f};
    Hotbar& hotbar = strip.gameObject().AddComponent<Hotbar>();

    for (int slot = 0; slot < Hotbar::SlotCount; ++slot) {
        // Cells are placed by their centre from the strip's left edge: slot 0 at 8 + 48 = 56, slot
        // 8 at 56 + 8 * 104 = 888.
        RectTransform& cell = UiKit::Tile("Slot_" + std::to_string(slot + 1), strip, {0.0f, 0.5f},
                                          {kGap + kSlot * 0.5f + static_cast<float>(slot) * (kSlot + kGap), 0.0f},
                                          {kSlot, kSlot}, {0.2f, 0.22f, 0.26f, 0.8f});
        UiKit::Clickable(cell, UiKit::Call(hotbar, [slot](Hotbar& live) { live.Select(slot); }));

        // The well covers the middle and leaves a ring 9 units wide, 5 outside the cell and 4
        // inside; 5 is less than the 8-unit gap, so the ring stays off the neighbouring cells.
        Image& highlight = UiKit::Fill(Inset("Highlight", cell, -5.0f), {1.0f, 0.85f, 0.2f, 0.9f});
        highlight.raycastTarget = false;
        UiKit::Fill(Inset("Well", cell, 4.0f), {0.12f, 0.13f, 0.16f, 1.0f}).raycastTarget = false;
        highlight.gameObject().SetActive(false);

        Image& icon = Inset("Icon", cell, 10.0f).gameObject().AddComponent<Image>();
        icon.preserveAspect = true;
        icon.raycastTarget = false;
        icon.SetEnabled(false);

        RectTransform& key = RectTransform::Create("Key", &cell);
        key.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        key.pivot = {0.0f, 1.0f};
        key.anchoredPosition = {6.0f, -2.0f};
        key.sizeDelta = {30.0f, 30.0f};
        Text& number = key.gameObject().AddComponent<Text>();
        number.text = std::to_string(slot + 1);
        number.fontSize = 24;
        number.raycastTarget = false;

        // Appended in slot order, so a list index matches the number that the cell's click passes
        // to Select.
        hotbar.m_slotIcons.emplace_back(&icon);
        hotbar.m_slotHighlights.emplace_back(&highlight.gameObject());
    }
    return hotbar;
}

}  // namespace Cubrix
