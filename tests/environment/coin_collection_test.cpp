// The collected coins of a world: what the file reads as, which spots count as taken, and a damaged
// file set aside with the coins that still read kept.
#include "environment/CoinCollection.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "platform/TempFolder.h"
#include "platform/core/Log.h"

namespace Cubrix {
namespace {

TEST(CoinCollection, DecodesLinesOfWholeNumbers) {
    struct Case {
        const char* text;
        std::vector<Index> positions;
        bool damaged;
    };
    // Blank lines, either line ending and a missing last newline are all fine. A line that is not
    // exactly three whole numbers in the 32-bit range marks the text as damaged but costs only
    // itself: "1,2\n4,5,6\n" still yields {4, 5, 6}.
    const Case cases[] = {
        {"", {}, false},
        {"3,17,-5\n", {{3, 17, -5}}, false},
        {"3,17,-5\r\n-40,2,8", {{3, 17, -5}, {-40, 2, 8}}, false},
        {"\n\n1,2,3\n\n", {{1, 2, 3}}, false},
        {"1,2\n4,5,6\n", {{4, 5, 6}}, true},
        {"1,2,3,4\n", {}, true},
        {"1.5,2,3\n", {}, true},
        {"a,b,c\n7,8,9\n", {{7, 8, 9}}, true},
        {"1,,3\n", {}, true},
        {"99999999999,1,1\n", {}, true},
    };
    for (const Case& c : cases) {
        const CoinCollection::Decoded decoded = CoinCollection::Decode(c.text);
        EXPECT_EQ(decoded.positions, c.positions) << c.text;
        EXPECT_EQ(decoded.damaged, c.damaged) << c.text;
    }
}

TEST(CoinCollection, ATakenCoinCoversItsColumnInItsChunkRow) {
    CoinCollection collection;
    collection.Add({5, 20, -3});
    struct Case {
        int32_t x, row, z;
        bool taken;
    };
    const Case cases[] = {
        {5, 1, -3, true},    // 20 lies in row 1 of 16-high chunks
        {5, 0, -3, false},   // a cave coin below stays
        {5, 2, -3, false},
        {6, 1, -3, false},
        {5, 1, -2, false},
    };
    for (const Case& c : cases) EXPECT_EQ(collection.Contains(c.x, c.row, c.z, 16), c.taken) << c.x << "," << c.row << "," << c.z;
    // Plain integer division would put -1 / 16 into row 0, so the row has to be found by rounding
    // down.
    collection.Add({0, -1, 0});
    EXPECT_TRUE(collection.Contains(0, -1, 0, 16)) << "negative heights round down to their row";
}

TEST(CoinCollection, SavedCoinsReadBack) {
    Testing::TempFolder folder;
    // The closing slash is needed, since the file name is appended directly to the world's path.
    const std::string world = folder.path() + "/";
    CoinCollection saved;
    saved.Add({1, 2, 3});
    saved.Add({-4, 30, 9});
    ASSERT_TRUE(saved.Save(world));
    CoinCollection loaded;
    loaded.Load(world);
    // The vectors are compared whole, so the order of the coins has to survive as well.
    EXPECT_EQ(loaded.Positions(), saved.Positions());
}

TEST(CoinCollection, ADamagedFileIsSetAsideKeepingWhatReads) {
    Testing::TempFolder folder;
    const std::string world = folder.path() + "/";
    // The escape \x01 ends at the g only because g is no hex digit. A following letter from a to f
    // would become part of it.
    Testing::TempFolder::Write(world + CoinCollection::FileName, "1,2,3\n\x01garbage\n4,5,6\n");
    LogCapture log;
    CoinCollection loaded;
    loaded.Load(world);
    EXPECT_EQ(loaded.Positions(), (std::vector<Index>{{1, 2, 3}, {4, 5, 6}}));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("CollectedCoins.pix is damaged; moved it to"));
    int asides = 0;
    // The name goes on after ".damaged-", so the set-aside file is found by its beginning.
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        if (entry.path().filename().string().starts_with(std::string(CoinCollection::FileName) + ".damaged-")) ++asides;
    EXPECT_EQ(asides, 1);
    // The damaged file was moved, not copied, which leaves the name free for the next save.
    EXPECT_FALSE(std::filesystem::exists(world + CoinCollection::FileName));
    ASSERT_TRUE(loaded.Save(world));
    // The new file holds just the coins that could be read, in their old order.
    EXPECT_EQ(Testing::TempFolder::Read(world + CoinCollection::FileName), "1,2,3\n4,5,6\n");
}

}  // namespace
}  // namespace Cubrix
