/*
 * Keeps up to nine block ids in m_slots and ties them to the block held in Inventory. Awake
 * restores the ids; Update then reads the keys, wheel and shoulder buttons and redraws when the
 * held block has changed or the icons are still missing. Remember and Select both move their slot
 * to the front of m_recent, but only Remember changes the slots and saves them. m_recent must hold
 * each filled slot's number exactly once, since Remember replaces the slot at its end.
 */
#include "shop/Hotbar.h"

#include <algorithm>
#include <charconv>

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/ModalPanel.h"
#include "player/Inventory.h"
#include "shop/BlockLoader.h"

namespace Cubrix {

// Drops 0, repeats, numbers above 65535 and anything not wholly a number, and closes the gaps:
// "12,,12,70000,7" gives 12 and 7.
std::vector<uint16_t> Hotbar::ParseSlots(std::string_view text) {
    std::vector<uint16_t> slots;
    while (!text.empty() && slots.size() < SlotCount) {
        const size_t comma = std::min(text.find(','), text.size());
        const std::string_view piece = text.substr(0, comma);
        uint16_t id = 0;
        const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), id);
        if (error == std::errc() && end == piece.data() + piece.size() && id != 0 &&
            std::find(slots.begin(), slots.end(), id) == slots.end())
            slots.push_back(id);
        // The last piece has no comma, so `comma + 1` would be one past the end; removing more
        // than the text holds is undefined.
        text.remove_prefix(std::min(comma + 1, text.size()));
    }
    return slots;
}

void Hotbar::Awake() {
    m_instance = this;
    m_slots = ParseSlots(PlayerPrefs::GetString(SaveKey));
    // The order of use is not saved. After a start slot 0 counts as the latest and the last filled
    // slot is the first to be replaced.
    for (int slot = 0; slot < static_cast<int>(m_slots.size()); ++slot) m_recent.push_back(slot);
}

void Hotbar::OnDestroy() {
    if (m_instance.get() == this) m_instance = nullptr;
}

void Hotbar::Update() {
    if (!Input::textInputActive() && !ModalPanel::AnyOpen()) {
        // Relies on the nine key codes from Alpha1 on being consecutive.
        for (int slot = 0; slot < SlotCount; ++slot)
            if (Input::GetKeyDown(static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + slot))) Select(slot);
        const float wheel = Input::mouseScrollDelta().y;
        // Rolling the wheel away from the player moves left, towards the player moves right; so do
        // a gamepad's left and right shoulders.
        if (wheel > 0.0f || Input::GetKeyDown(KeyCode::PadLeftShoulder)) Step(-1);
        else if (wheel < 0.0f || Input::GetKeyDown(KeyCode::PadRightShoulder)) Step(1);
    }
    HoldAStartSlot();
    // Also catches a held block changed elsewhere, and retries each frame until the catalogue has
    // rows to take icons from.
    if (m_shownHeld != Inventory::HeldBlock() || !m_iconsShown) ShowSlots();
}

// The shop puts its default block in the hand when its catalogue loads; a player with filled slots
// holds one of them instead, so the hand and the highlight agree.
void Hotbar::HoldAStartSlot() {
    if (m_startBlockHeld) return;
    const BlockLoader* loader = BlockLoader::m_instance.get();
    if (!loader || loader->m_blockProps.empty()) return;
    // Set even if nothing gets selected below, so this happens once and a block outside the hotbar
    // can be held later on.
    m_startBlockHeld = true;
    if (!m_slots.empty() && HeldSlot() < 0) Select(m_recent.front());
}

void Hotbar::Remember(uint16_t block) {
    if (block == 0) return;
    const auto found = std::find(m_slots.begin(), m_slots.end(), block);
    // For a block not found this equals the number of filled slots, which is just the index
    // push_back gives it.
    int slot = static_cast<int>(found - m_slots.begin());
    if (found == m_slots.end()) {
        if (m_slots.size() < SlotCount) {
            m_slots.push_back(block);
        } else {
            // All slots are taken, so the one used longest ago gives way. If m_recent ends in 3,
            // the new block goes into slot 3 and the other eight stay put.
            slot = m_recent.back();
            m_slots[static_cast<size_t>(slot)] = block;
        }
    }
    MarkUsed(slot);
    Save();
    ShowSlots();
}

void Hotbar::MarkUsed(int slot) {
    std::erase(m_recent, slot);
    m_recent.insert(m_recent.begin(), slot);
}

void Hotbar::Select(int slot) {
    if (slot < 0 || slot >= static_cast<int>(m_slots.size())) return;
    const uint16_t block = m_slots[static_cast<size_t>(slot)];
    MarkUsed(slot);
    Inventory::SetHeldBlock(block);
    ShowSlots();
}

void Hotbar::Step(int direction) {
    if (m_slots.empty()) return;
    const int count = static_cast<int>(m_slots.size());
    const int held = HeldSlot();
    // If the held block has no slot, start just outside the row: a step right lands on slot 0, a
    // step left on the last filled one.
    const int from = held >= 0 ? held : (direction > 0 ? -1 : count);
    // The remainder of a negative number is negative in C++, hence the added count. With 4 slots,
    // a step left from slot 0 gives -1, then 3.
    Select(((from + direction) % count + count) % count);
}

int Hotbar::HeldSlot() const {
    const auto found = std::find(m_slots.begin(), m_slots.end(), Inventory::HeldBlock());
    return found == m_slots.end() ? -1 : static_cast<int>(found - m_slots.begin());
}

void Hotbar::Save() const {
    std::string text;
    for (uint16_t block : m_slots) text += (text.empty() ? "" : ",") + std::to_string(block);
    PlayerPrefs::SetString(SaveKey, text);
    PlayerPrefs::Save();
}

void Hotbar::ShowSlots() {
    m_shownHeld = Inventory::HeldBlock();
    const int held = HeldSlot();
    const BlockLoader* loader = BlockLoader::m_instance.get();
    // The icons come from the catalogue, which the shop reads on its first frame.
    m_iconsShown = loader && !loader->m_blockProps.empty();
    for (size_t slot = 0; slot < m_slotIcons.size(); ++slot) {
        Image* icon = m_slotIcons[slot].get();
        if (!icon) continue;
        const bool filled = slot < m_slots.size();
        // GetBlockIcon leaves the image untouched for a block without a row, so the old picture is
        // cleared first; the slot is then hidden instead of showing the wrong block.
        icon->sprite.reset();
        icon->type = ImageType::Simple;
        if (filled && loader) loader->GetBlockIcon(*icon, m_slots[slot]);
        icon->SetEnabled(filled && icon->sprite);
    }
    // HeldSlot gives -1 when no slot has the held block, which matches no index and turns all
    // highlights off.
    for (size_t slot = 0; slot < m_slotHighlights.size(); ++slot)
        if (GameObject* highlight = m_slotHighlights[slot].get()) highlight->SetActive(static_cast<int>(slot) == held);
}

}  // namespace Cubrix
