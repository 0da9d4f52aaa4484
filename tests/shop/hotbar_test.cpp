// The desktop hotbar: blocks chosen in the shop fill its slots, keys 1-9 and the wheel hold them,
// the held slot is highlighted, a tenth block replaces the one chosen longest ago, and the slots
// come back after a restart.
#include <gtest/gtest.h>

#include "ShopTestScene.h"
#include "content/HotbarBuilder.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "player/Inventory.h"
#include "shop/Hotbar.h"

namespace Cubrix {
namespace {

// Runs the hotbar together with the HUD and the shop and feeds it through the shop's buttons and
// simulated keys, wheel and shoulder buttons. A choice in the shop goes into a slot, is saved as
// comma-separated text and becomes the held block; keys and wheel then move between filled slots.
// Tests of a restart write the saved text before StartWithHotbar, which builds everything and runs
// the first frame.
class HotbarTest : public Testing::ShopTestScene {
protected:
    Hotbar& StartWithHotbar() {
        player = PlayerRig::Build({0.5f, 3.0f, 0.5f}).player;
        hud = &HudBuilder::Build();
        hotbar = &HotbarBuilder::Build(*hud);
        shop = &ShopBuilder::Build();
        runner().Step();
        return *hotbar;
    }
    void ChooseInShop(int tab, int id) {
        shop->EnableMenu(true);
        // The block must be offered on that tab: BlockButton returns null otherwise and is
        // dereferenced here unchecked.
        Click(*BlockButton(tab, id));
    }
    void Press(KeyCode key) {
        runner().input().KeyPress(key);
        runner().RunFrames(2);
    }
    // Slots count from 0, so key 1 belongs to slot 0 and key 9 to slot 8.
    bool Highlighted(int slot) const { return hotbar->m_slotHighlights[static_cast<size_t>(slot)]->activeSelf(); }

    Hotbar* hotbar = nullptr;
};

TEST_F(HotbarTest, ShopChoicesFillTheSlotsWhichKeysAndTheWheelHold) {
    Hotbar& bar = StartWithHotbar();
    EXPECT_TRUE(bar.slots().empty()) << "the block chosen at start is not a choice of the player";
    ChooseInShop(0, 1);
    ChooseInShop(0, 2);
    ChooseInShop(0, 8);
    EXPECT_EQ(bar.slots(), (std::vector<uint16_t>{1, 2, 8}));
    EXPECT_EQ(PlayerPrefs::GetString(Hotbar::SaveKey), "1,2,8");
    EXPECT_TRUE(Highlighted(2));
    EXPECT_TRUE(hotbar->m_slotIcons[0]->enabled());
    EXPECT_FALSE(hotbar->m_slotIcons[3]->enabled());

    Press(KeyCode::Alpha1);
    EXPECT_EQ(Inventory::HeldBlock(), 1);
    EXPECT_TRUE(Highlighted(0));
    EXPECT_FALSE(Highlighted(2));
    Press(KeyCode::Alpha9);
    EXPECT_EQ(Inventory::HeldBlock(), 1) << "an empty slot holds nothing new";

    // A negative turn steps forward, from block 1 in slot 0 to block 2 in slot 1. The two positive
    // turns below step back to slot 0 and then wrap to slot 2, the last filled one, not to the
    // empty slot 8.
    runner().input().MouseWheel(-1.0f);
    runner().Step();
    EXPECT_EQ(Inventory::HeldBlock(), 2);
    runner().input().MouseWheel(1.0f);
    runner().Step();
    runner().input().MouseWheel(1.0f);
    runner().Step();
    EXPECT_EQ(Inventory::HeldBlock(), 8) << "the wheel wraps round the filled slots";
    Press(KeyCode::PadRightShoulder);
    EXPECT_EQ(Inventory::HeldBlock(), 1) << "a gamepad's shoulders step as the wheel does";
    Press(KeyCode::PadLeftShoulder);
    EXPECT_EQ(Inventory::HeldBlock(), 8);

    ChooseInShop(0, 1);
    EXPECT_EQ(bar.slots(), (std::vector<uint16_t>{1, 2, 8})) << "a block already there keeps its slot";
}

TEST_F(HotbarTest, AfterARestartTheHandHoldsTheHighlightedSlot) {
    PlayerPrefs::SetString(Hotbar::SaveKey, "2,8");
    Hotbar& bar = StartWithHotbar();
    ASSERT_EQ(bar.HeldSlot(), 0);
    EXPECT_EQ(Inventory::HeldBlock(), 2);
    EXPECT_TRUE(Highlighted(0));
    EXPECT_FALSE(Highlighted(1));
}

TEST_F(HotbarTest, ATenthBlockTakesTheSlotChosenLongestAgo) {
    PlayerPrefs::SetString(Hotbar::SaveKey, "1,2,8,9,15,12,11,10,14");
    Hotbar& bar = StartWithHotbar();
    // After a restart the slots count as chosen from the first to the last.
    Press(KeyCode::Alpha9);
    // Key presses count as choices, so slots 8 and 0 are now the newest. The check expects 13 in
    // slot 7, where 10 stood: a restored row ages from its end, and without the press of 9 block
    // 14 would have been the one to go.
    Press(KeyCode::Alpha1);
    ChooseInShop(0, 13);
    EXPECT_EQ(bar.slots(), (std::vector<uint16_t>{1, 2, 8, 9, 15, 12, 11, 13, 14}));
    EXPECT_EQ(Inventory::HeldBlock(), 13);
    EXPECT_TRUE(Highlighted(7));
}

TEST(HotbarSlots, StoredTextKeepsOnlyDistinctBlockIds) {
    EXPECT_EQ(Hotbar::ParseSlots("12,40,7"), (std::vector<uint16_t>{12, 40, 7}));
    // Dropped are 0, text that is no number, the empty piece, the repeated 12, and numbers outside
    // the 16-bit range. Simply narrowing 70000 would have produced the false block 4464.
    EXPECT_EQ(Hotbar::ParseSlots("0,x,12,,12,70000,-3,5"), (std::vector<uint16_t>{12, 5}));
    // Eleven ids are cut to the nine slots there are.
    EXPECT_EQ(Hotbar::ParseSlots("1,2,3,4,5,6,7,8,9,10,11").size(), 9u);
    EXPECT_TRUE(Hotbar::ParseSlots("").empty());
}

}  // namespace
}  // namespace Cubrix
