/*
 * Checks conversion between UTF-16 and UTF-8 in both directions, the handling of damaged input,
 * and case folding for comparing names.
 */
#include <gtest/gtest.h>

#include "platform/text/Utf8.h"

using namespace Cubrix;

TEST(Utf8, RoundTripsEveryUnitOutsideTheSurrogates) {
    struct Case {
        std::u16string units;
        std::string bytes;
    };
    // The NUL row gives explicit lengths, since a string built from a plain literal would stop at
    // the zero.
    const Case cases[] = {
        {u"", ""},
        {std::u16string(1, u'\0'), std::string(1, '\0')},
        {u"\x0001\x0100", "\x01\xC4\x80"},
        {u"\xFDE8", "\xEF\xB7\xA8"},
        {u"\xFFFF\xFFFF", "\xEF\xBF\xBF\xEF\xBF\xBF"},
        {u"\xD83D\xDE00", "\xF0\x9F\x98\x80"},  // a surrogate pair is one 4-byte sequence
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8::FromUtf16(c.units), c.bytes);
        EXPECT_EQ(Utf8::ToUtf16(c.bytes), c.units);
    }
}

TEST(Utf8, DamagedInputBecomesReplacementCharacters) {
    struct Case {
        std::string bytes;
        std::u16string units;
    };
    // E2 82 is a valid start cut short and becomes one replacement; ED cannot be followed by A0,
    // and C0 is never valid, so there each byte becomes its own.
    const Case cases[] = {
        {"\xFF", u"\xFFFD"},
        {"a\xE2\x82", u"a\xFFFD"},         // truncated sequence
        {"\xED\xA0\x80", u"\xFFFD\xFFFD\xFFFD"},  // an encoded surrogate
        {"\xC0\x80", u"\xFFFD\xFFFD"},     // overlong NUL
    };
    for (const auto& c : cases) EXPECT_EQ(Utf8::ToUtf16(c.bytes), c.units);
    EXPECT_EQ(Utf8::FromUtf16(u"\xD800x"), "\xEF\xBF\xBDx");  // lone surrogate
}

TEST(Utf8, FoldedCaseComparesNamesAsACaseInsensitiveFileSystemWould) {
    // Folding may change the length: ß becomes ss.
    const std::pair<std::string, std::string> same[] = {{"World", "wORLD"}, {"Straße", "STRASSE"}, {"ÄÖÜ", "äöü"}, {"", ""}};
    for (const auto& [a, b] : same) EXPECT_EQ(Utf8::FoldCase(a), Utf8::FoldCase(b)) << a;
    EXPECT_NE(Utf8::FoldCase("World"), Utf8::FoldCase("World(1)"));
    EXPECT_EQ(Utf8::FoldCase("a b\t1"), "a b\t1");
}
