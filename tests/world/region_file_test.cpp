/*
 * Checks how chunk coordinates map to a region and a slot in it, and how a region's slots are
 * turned into bytes and back. A region is a cube of 10 x 10 x 10 chunks, and its file is UTF-8
 * text whose slots are divided by the unit U+FFFF. Decoding must give exactly 1000 slots whatever
 * the bytes are, so damaged input is tested beside the plain round trip.
 */
#include <gtest/gtest.h>

#include "world/RegionFile.h"

using namespace Cubrix;

TEST(RegionFile, RegionAndSlotOfChunks) {
    struct Case {
        int x, y, z;
        int rx, ry, rz;
        int slot;
    };
    // The expected slots follow (x + 10y + 100z) mod 1000, where a negative c first becomes -c -
    // 1. So x = -11 counts as 10, z = -20 as 19, giving 1900 and slot 900, and the lowest int as
    // 2147483647, slot 647. Regions round down: -11 lies in -2. Chunks (12,0,0) and (2,1,0) share
    // slot 12 but not a region.
    const Case cases[] = {
        {-1, -1, -1, -1, -1, -1, 0},  {-10, 0, 0, -1, 0, 0, 9},  {9, 9, 9, 0, 0, 0, 999},
        {10, 0, 0, 1, 0, 0, 10},      {-11, 0, 0, -2, 0, 0, 10}, {12, 0, 0, 1, 0, 0, 12},
        {2, 1, 0, 0, 0, 0, 12},       {0, 0, -20, 0, 0, -2, 900}, {-2147483647 - 1, 0, 0, -214748365, 0, 0, 647},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RegionFile::RegionCoordinate(c.x), c.rx) << c.x;
        EXPECT_EQ(RegionFile::RegionCoordinate(c.y), c.ry) << c.y;
        EXPECT_EQ(RegionFile::RegionCoordinate(c.z), c.rz) << c.z;
        EXPECT_EQ(RegionFile::Slot(c.x, c.y, c.z), c.slot) << c.x << "," << c.y << "," << c.z;
    }
}

TEST(RegionFile, EveryChunkOfARegionHasItsOwnSlot) {
    // Covers the mirrored negative side and a region away from the origin. A thousand chunks
    // without a repeated slot must fill all thousand slots.
    for (int region : {0, -1, 3}) {
        std::vector<bool> used(RegionFile::SlotCount, false);
        for (int x = region * 10; x < region * 10 + 10; ++x)
            for (int y = region * 10; y < region * 10 + 10; ++y)
                for (int z = region * 10; z < region * 10 + 10; ++z) {
                    const int slot = RegionFile::Slot(x, y, z);
                    ASSERT_FALSE(used[slot]) << x << "," << y << "," << z;
                    used[slot] = true;
                }
    }
}

TEST(RegionFile, ANewFileHolds999SeparatorsAndNothingElse) {
    const std::string file = RegionFile::EmptyFile();
    // 999 separators of three bytes each; they divide the text into 1000 empty slots.
    ASSERT_EQ(file.size(), 2997u);
    for (size_t i = 0; i < file.size(); i += 3) EXPECT_EQ(file.substr(i, 3), "\xEF\xBF\xBF");
    const auto slots = RegionFile::Decode(file);
    EXPECT_EQ(slots.size(), 1000u);
}

TEST(RegionFile, DecodesAnyBytes) {
    const std::string separator = "\xEF\xBF\xBF";
    std::string slots1001;
    for (int i = 0; i < 1000; ++i) slots1001 += separator;
    struct Case {
        const char* name;
        std::string bytes;
        size_t slotsInFile;
        std::u16string slot0;
    };
    // A text with n separators has n + 1 slots, so even an empty file reports one, and "x", 1000
    // separators and "y" report 1001 although "y" is cut. The literal before "a" is split because
    // a hex escape would swallow that letter as another digit. Strings holding NUL need an
    // explicit length.
    const std::vector<Case> cases = {
        {"empty file", "", 1, u""},
        {"one text, no separator", "\xEF\xB7\xA8\x01", 1, u"\xFDE8\x0001"},
        {"byte-order mark dropped", "\xEF\xBB\xBF" "a" + separator, 2, u"a"},
        {"invalid UTF-8", "\xFF\xFE" + separator, 2, u"\xFFFD\xFFFD"},
        {"more than 1000 slots cut", "x" + slots1001 + "y", 1001, u"x"},
        {"NUL units kept", std::string("\0\0", 2) + separator, 2, std::u16string(2, u'\0')},
    };
    for (const auto& c : cases) {
        size_t slotsInFile = 0;
        const auto slots = RegionFile::Decode(c.bytes, &slotsInFile);
        EXPECT_EQ(slots.size(), 1000u) << c.name;
        EXPECT_EQ(slots[0], c.slot0) << c.name;
        EXPECT_EQ(slotsInFile, c.slotsInFile) << c.name;
    }
}

TEST(RegionFile, EncodeThenDecodeGivesTheSameSlots) {
    std::vector<std::u16string> slots(RegionFile::SlotCount);
    // Zeros at the end of a slot must survive, and the untouched slots must come back empty, since
    // whole vectors are compared. No unit is 0xFFFF, which would read as a separator.
    slots[0] = {65000, 4096, 0, 0};
    slots[12] = {65000, 1, 0, 0, 4095, 25, 3};
    slots[999] = {8, 0};
    const auto back = RegionFile::Decode(RegionFile::Encode(slots));
    EXPECT_EQ(back, slots);
}
