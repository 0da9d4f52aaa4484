// The browser build's UTF-8 code, which walks the bytes without ICU, against ICU's answers: both
// builds must read the same files, damaged ones too, the same way.

#include <gtest/gtest.h>
#include <unicode/uchar.h>
#include <unicode/ustring.h>
#include <unicode/utf8.h>

#include <clocale>
#include <cstdio>
#include <random>

#include "platform/text/Utf8.h"

using namespace Cubrix;

namespace {

// Shows a text as hex for the failure messages, since damaged UTF-8 may not print.
std::string PrintableBytes(const std::string& bytes) {
    std::string shown;
    char hex[4];
    for (const char byte : bytes) {
        // The cast keeps bytes from 0x80 up from being sign-extended to FFFFFFxx. Two digits, a
        // blank and the terminator fill the buffer exactly.
        std::snprintf(hex, sizeof hex, "%02X ", static_cast<unsigned char>(byte));
        shown += hex;
    }
    return shown;
}

std::u16string IcuToUtf16(const std::string& bytes) {
    // One unit per byte is room enough: a one-byte sequence gives one unit, a four-byte one a
    // surrogate pair, and a damaged byte at most one U+FFFD. ICU reports the length it used, and
    // the rest is cut off below.
    std::u16string units(bytes.size(), u'\0');
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8WithSub(reinterpret_cast<UChar*>(units.data()), static_cast<int32_t>(units.size()), &length, bytes.data(),
                         static_cast<int32_t>(bytes.size()), 0xFFFD, nullptr, &status);
    units.resize(static_cast<size_t>(length));
    return units;
}

std::string IcuFromUtf16(const std::u16string& units) {
    // Three bytes per unit cover the worst case: a lone surrogate becomes U+FFFD, which takes
    // three, while a surrogate pair takes four for its two units.
    std::string bytes(units.size() * 3, '\0');
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strToUTF8WithSub(bytes.data(), static_cast<int32_t>(bytes.size()), &length, reinterpret_cast<const UChar*>(units.data()),
                       static_cast<int32_t>(units.size()), 0xFFFD, nullptr, &status);
    bytes.resize(static_cast<size_t>(length));
    return bytes;
}

std::u32string IcuCodePoints(const std::string& bytes) {
    std::u32string result;
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    const auto length = static_cast<int32_t>(bytes.size());
    // The loop header has no step because U8_NEXT itself moves i past what it read. It yields a
    // negative value for a damaged sequence, which counts as one U+FFFD.
    for (int32_t i = 0; i < length;) {
        UChar32 codePoint = 0;
        U8_NEXT(data, i, length, codePoint);
        result.push_back(codePoint < 0 ? U'\uFFFD' : static_cast<char32_t>(codePoint));
    }
    return result;
}

size_t IcuPrefixBytes(const std::string& bytes, size_t count) {
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    const auto length = static_cast<int32_t>(bytes.size());
    int32_t offset = 0;
    // A count past the end stops at the text's length. For "Straße" a count of 5 gives 6 bytes,
    // because the ß takes two.
    for (size_t i = 0; i < count && offset < length; ++i) U8_FWD_1(data, offset, length);
    return static_cast<size_t>(offset);
}

// Texts made mostly of the bytes where UTF-8's ranges begin and end, so that every kind of
// damage (overlong forms, surrogates, values past U+10FFFF, cut-short sequences) comes up.
std::vector<std::string> DamagedTexts() {
    const uint8_t edges[] = {0x00, 0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xC1, 0xC2, 0xDF,
                             0xE0, 0xE1, 0xEC, 0xED, 0xEE, 0xEF, 0xF0, 0xF1, 0xF3, 0xF4, 0xF5, 0xFE, 0xFF};
    // The fixed seed makes a failure repeat on the next run of the same build.
    std::mt19937 random(20270103);
    std::uniform_int_distribution<size_t> pick(0, std::size(edges) - 1), length(0, 9);
    std::vector<std::string> texts;
    for (int i = 0; i < 4000; ++i) {
        std::string text;
        for (size_t n = length(random); n > 0; --n) text += static_cast<char>(edges[pick(random)]);
        texts.push_back(std::move(text));
    }
    return texts;
}

}  // namespace

TEST(Utf8Web, ReadsEveryTextAsIcuDoes) {
    // The three NULs are built by count, since a plain literal would end at the first one. The
    // last two texts are U+FFFF and U+10FFFF, the highest code points of three and four bytes.
    std::vector<std::string> texts = {"", "plain", "Stra\xC3\x9F" "e", "\xE6\xBC\xA2\xE5\xAD\x97", "\xF0\x9F\x98\x80!",
                                      std::string(3, '\0'), "\xEF\xBF\xBF", "\xF4\x8F\xBF\xBF"};
    for (std::string& damaged : DamagedTexts()) texts.push_back(std::move(damaged));
    for (const std::string& text : texts) {
        ASSERT_EQ(Utf8::ToUtf16(text), IcuToUtf16(text)) << PrintableBytes(text);
        const std::u32string codePoints = Utf8::ToCodePoints(text);
        ASSERT_EQ(codePoints, IcuCodePoints(text)) << PrintableBytes(text);
        // Goes one past the number of code points, so that asking for more than the text holds is
        // compared too.
        for (size_t count = 0; count <= codePoints.size() + 1; ++count)
            ASSERT_EQ(Utf8::PrefixBytes(text, count), IcuPrefixBytes(text, count)) << PrintableBytes(text) << " " << count;
    }
}

TEST(Utf8Web, WritesEveryUnitSequenceAsIcuDoes) {
    // The units on both sides of each change in UTF-8 length (0x7F and 0x80, 0x7FF and 0x800) and
    // of the surrogate ranges. Drawn at random, surrogates come up paired, reversed and alone.
    const char16_t edges[] = {0x0000, 0x0041, 0x007F, 0x0080, 0x07FF, 0x0800, 0xD7FF, 0xD800,
                              0xDBFF, 0xDC00, 0xDFFF, 0xE000, 0xFFFD, 0xFFFF};
    std::mt19937 random(7);
    std::uniform_int_distribution<size_t> pick(0, std::size(edges) - 1), length(0, 6);
    for (int i = 0; i < 4000; ++i) {
        std::u16string units;
        for (size_t n = length(random); n > 0; --n) units += edges[pick(random)];
        ASSERT_EQ(Utf8::FromUtf16(units), IcuFromUtf16(units)) << i;
    }
}

TEST(Utf8Web, FoldsTheCaseOfNamesAsIcuDoes) {
    // The browser's case tables are Unicode's whatever the locale; glibc's are with a UTF-8 one.
    const std::string previous = std::setlocale(LC_CTYPE, nullptr);
    // setlocale returns null when the system lacks the locale; the comparison would then mean
    // nothing, so the test stops here.
    ASSERT_TRUE(std::setlocale(LC_CTYPE, "C.UTF-8"));
    const char* names[] = {"World", "wORLD", "Stra\xC3\x9F" "e", "STRASSE", "\xC3\x84\xC3\x96\xC3\x9C", "\xC3\xA4\xC3\xB6\xC3\xBC",
                           "\xCE\xA3\xCE\xBF\xCF\x86\xCE\xAF\xCE\xB1", "\xD0\x9C\xD0\xB8\xD1\x80", "Welt (2)", "a b\t1",
                           "\xE6\xBC\xA2\xE5\xAD\x97", "\xC5\xBF"};
    for (const char* name : names) {
        const std::u16string units = IcuToUtf16(name);
        // Full case folding can turn one unit into as many as three, and ß into "ss", so the
        // folded text may be longer than the name.
        std::u16string folded(units.size() * 3, u'\0');
        UErrorCode status = U_ZERO_ERROR;
        const int32_t length = u_strFoldCase(reinterpret_cast<UChar*>(folded.data()), static_cast<int32_t>(folded.size()),
                                             reinterpret_cast<const UChar*>(units.data()), static_cast<int32_t>(units.size()),
                                             U_FOLD_CASE_DEFAULT, &status);
        folded.resize(static_cast<size_t>(length));
        EXPECT_EQ(Utf8::FoldCase(name), IcuFromUtf16(folded)) << name;
    }
    // The locale belongs to the whole process, so later tests need the old one back. Its name was
    // copied into a string because setlocale may overwrite the text it returned earlier.
    std::setlocale(LC_CTYPE, previous.c_str());
}
