#pragma once
// The desktop hotbar: the nine blocks most recently chosen in the shop, as a strip of icons at the
// bottom of the screen. Keys 1-9, the mouse wheel and a tap on a slot hold that slot's block through
// the same operation the shop uses; the slot of the held block is highlighted. A block chosen anew
// takes an empty slot, or the slot chosen longest ago, so the other keys keep their blocks. The slots
// are kept in the plain store under "Hotbar".

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"

namespace Cubrix {

class GameObject;
class Image;

class Hotbar : public Component {
public:
    static constexpr int SlotCount = 9;
    static constexpr const char* SaveKey = "Hotbar";

    static inline Ref<Hotbar> m_instance;

    std::vector<Ref<Image>> m_slotIcons;        // one per slot, left to right
    std::vector<Ref<GameObject>> m_slotHighlights;  // shown on the slot of the held block

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // A block chosen in the shop: keeps its slot when it has one, otherwise takes a slot.
    void Remember(uint16_t block);
    // Holds the block of slot `slot` (0-based); an empty slot holds nothing new.
    void Select(int slot);
    // Moves to the next (+1) or previous (-1) filled slot from the held block's.
    void Step(int direction);

    const std::vector<uint16_t>& slots() const { return m_slots; }
    int HeldSlot() const;

    // "12,40,7": block ids in slot order; pieces that are not block ids are dropped.
    static std::vector<uint16_t> ParseSlots(std::string_view text);

private:
    void Save() const;
    void ShowSlots();
    void MarkUsed(int slot);
    void HoldAStartSlot();

    std::vector<uint16_t> m_slots;  // filled slots, in slot order
    std::vector<int> m_recent;      // slot numbers, most recently chosen first
    uint16_t m_shownHeld = 0;
    bool m_iconsShown = false;
    bool m_startBlockHeld = false;
};

}  // namespace Cubrix
