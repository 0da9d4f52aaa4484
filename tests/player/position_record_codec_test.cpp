// The record list of the creature and checkpoint files: the bytes it writes, and what it keeps of
// whole, cut-off and garbled texts. A damaged record costs only itself, with one warning per file.
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/text/Utf8.h"
#include "player/PositionRecordCodec.h"

namespace Cubrix {
namespace {

using Records = std::vector<PositionRecord>;

// Compares the encoded units with a literal text, then decodes the same bytes, so the layout and
// the round trip are both pinned down. 900 appears as the unit 0x0384, outside the line of
// numbers.
TEST(PositionRecordCodec, WritesACountUnitThenAUnitAndALinePerRecord) {
    struct Case {
        const char* name;
        Records records;
        std::u16string text;
    };
    // The zero count is built with a length because a plain literal would end at its first null
    // and give an empty string. Unit 10 equals a line feed, so a reader has to take the unit first
    // and only then look for the end of the line.
    const Case cases[] = {
        {"none", {}, std::u16string(1, u'\0')},
        {"two creatures", {{900, {1.5f, 64.0f, -2.0f}}, {901, {10.0f, 70.25f, 3.0f}}}, u"\u0002\u0384" u"1.5,64,-2\n" u"\u0385" u"10,70.25,3\n"},
        {"a unit that is a line feed", {{10, {0.0f, -0.5f, 1e-5f}}}, u"\u0001\n0,-0.5,1e-05\n"},
        {"the shortest text that reads back", {{3, {0.1f, 123456.79f, -7.0f}}}, u"\u0001\u00030.1,123456.79,-7\n"},
    };
    for (const Case& c : cases) {
        const std::string bytes = PositionRecordCodec::Encode(c.records);
        EXPECT_EQ(Utf8::ToUtf16(bytes), c.text) << c.name;
        EXPECT_EQ(PositionRecordCodec::Decode(bytes, "test"), c.records) << c.name;
    }
}

TEST(PositionRecordCodec, KeepsEveryWholeRecordAndLeavesOutOnlyTheDamagedOnes) {
    struct Case {
        const char* name;
        std::u16string text;
        Records expected;
        bool warned;
    };
    // A damaged line is skipped up to its line feed, so the record after it still reads. Units
    // beyond the count are ignored without a warning, while a count that promises more than the
    // text holds does warn. In the garbage case the first line feed ends record one, the second is
    // the unit of record two and the third ends its empty line, which leaves nothing for record
    // three.
    const Case cases[] = {
        {"empty", u"", {}, false},
        {"no records", std::u16string(1, u'\0'), {}, false},
        {"whole", u"\u0002\u00031,2,3\n\u00014,5,6\n", {{3, {1, 2, 3}}, {1, {4, 5, 6}}}, false},
        {"spaces and signs", u"\u0001\u0002 +1.5, -2 ,3e2\n", {{2, {1.5f, -2, 300}}}, false},
        {"more records than counted", u"\u0001\u00031,1,1\n\u00032,2,2\n", {{3, {1, 1, 1}}}, false},
        {"count only", u"\u0005", {}, true},
        {"cut after a unit", u"\u0002\u00021,2,3\n\u0002", {{2, {1, 2, 3}}}, true},
        {"cut inside a line", u"\u0002\u00021,2,3\n\u00024,5,6", {{2, {1, 2, 3}}}, true},
        {"cut before the line feed", u"\u0001\u00021,2,3", {}, true},
        {"fewer records than counted", u"\u0003\u00021,2,3\n\u00024,5,6\n", {{2, {1, 2, 3}}, {2, {4, 5, 6}}}, true},
        {"two numbers", u"\u0002\u00021,2\n\u00034,5,6\n", {{3, {4, 5, 6}}}, true},
        {"four numbers", u"\u0002\u00021,2,3,4\n\u00034,5,6\n", {{3, {4, 5, 6}}}, true},
        {"a letter", u"\u0002\u00021,x,3\n\u00034,5,6\n", {{3, {4, 5, 6}}}, true},
        {"an empty number", u"\u0002\u00021,,3\n\u00034,5,6\n", {{3, {4, 5, 6}}}, true},
        {"not finite", u"\u0002\u0002inf,0,nan\n\u00034,5,6\n", {{3, {4, 5, 6}}}, true},
        {"garbage", {3, 0xFFFF, 0xD800, 1, 2, u'\n', u'\n', u'\n'}, {}, true},
    };
    for (const Case& c : cases) {
        // A capture for each case keeps the warnings of earlier cases out of the count.
        LogCapture log;
        EXPECT_EQ(PositionRecordCodec::Decode(Utf8::FromUtf16(c.text), "Test.pt"), c.expected) << c.name;
        EXPECT_EQ(log.Count(LogLevel::Warning), c.warned ? 1 : 0) << c.name;
        if (c.warned) {
            EXPECT_TRUE(log.Contains("Test.pt")) << c.name;
        }
    }
}

TEST(PositionRecordCodec, BytesThatAreNotUtf8CostOnlyTheirRecord) {
    // The literals are split because a hex escape takes in every hex digit that follows: "\x02"
    // joined to "1" would be read as one number. The byte 0xFF never occurs in UTF-8, so the first
    // record has no readable second number.
    const std::string bytes = "\x02\x02" "1,\xff,3\n" "\x03" "4,5,6\n";
    EXPECT_EQ(PositionRecordCodec::Decode(bytes, "test"), (Records{{3, {4, 5, 6}}}));
}

}  // namespace
}  // namespace Cubrix
