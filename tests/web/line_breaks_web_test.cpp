// The browser build's line breaks, which keep a small set of the Unicode rules, against ICU's on
// the kinds of text the game shows: both builds must wrap a label at the same places.

#include <gtest/gtest.h>
#include <unicode/brkiter.h>
#include <unicode/unistr.h>

#include <memory>

#include "platform/text/LineBreaks.h"

using namespace Cubrix;

namespace {

// Steps by code point rather than UTF-16 unit, so a surrogate pair gives one entry. The indexes
// then match those of IcuOpportunities.
std::u32string CodePoints(const icu::UnicodeString& text) {
    std::u32string result;
    for (int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1)) result.push_back(static_cast<char32_t>(text.char32At(i)));
    return result;
}

std::vector<bool> IcuOpportunities(const icu::UnicodeString& text) {
    // Entry i tells whether a break is allowed before code point i, and the extra last entry
    // stands for the end of the text. An empty text thus has one entry, not none.
    std::vector<bool> opportunities(static_cast<size_t>(text.countChar32()) + 1, false);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> breaks(icu::BreakIterator::createLineInstance(icu::Locale::getRoot(), status));
    breaks->setText(text);
    // ICU's positions are UTF-16 offsets and must be turned into code point indexes: after "Coins
    // " and one emoji the offset is 8 but the index is 7. The walk begins at 0 and includes the
    // text's end, so both ends are marked.
    for (int32_t at = breaks->first(); at != icu::BreakIterator::DONE; at = breaks->next())
        opportunities[static_cast<size_t>(text.countChar32(0, at))] = true;
    return opportunities;
}

}  // namespace

TEST(LineBreaksWeb, BreaksTheGamesKindsOfTextWhereIcuDoes) {
    // Some literals are split because a hex escape takes in every hex digit that follows: unsplit,
    // the c of "cke" would join the escape before it.
    const char* texts[] = {
        "",
        "Watch a video to get 3x coins!",
        "Not enough coins. Collect more in the world, or open the shop.",
        "Spin the wheel (once a day) and win up to 500 coins: good luck.",
        "A well-known block, the co-op sofa - and 100% free; -5 or x-5?",
        "\"Quoted words\" and 'single ones' stay whole.",
        "Tabs\tbreak\tafter.",
        "M\xC3\xBCnzen sammeln, Bl\xC3\xB6" "cke bauen \xE2\x80\x93 Stra\xC3\x9F" "e f\xC3\xBCr Stra\xC3\x9F" "e.",
        "\xE7\x9F\xBF\xE5\xB7\xA5\xE7\x9A\x84\xE4\xB8\x96\xE7\x95\x8C\xE3\x80\x82\xE6\x94\xB6\xE9\x9B\x86\xE9\x87\x91\xE5\xB8\x81\xEF\xBC\x8C"
        "\xE5\xBB\xBA\xE9\x80\xA0\xE6\x88\xBF\xE5\xB1\x8B\xEF\xBC\x81",  // 矿工的世界。收集金币，建造房屋！
        "\xE3\x80\x8C\xE3\x81\x93\xE3\x82\x93\xE3\x81\xAB\xE3\x81\xA1\xE3\x81\xAF\xE3\x80\x8D\xE3\x81\xA8\xE8\xA8\x80\xE3\x81\xA3"
        "\xE3\x81\x9F\xE3\x80\x82\xE3\x82\xB3\xE3\x83\xBC\xE3\x83\x92\xE3\x83\xBC",  // 「こんにちは」と言った。コーヒー
        "Quarrydale\xEF\xBC\x88\xE9\x87\x87\xE7\x9F\xB3\xE8\xB0\xB7\xEF\xBC\x89 2024\xE5\xB9\xB4",  // Quarrydale（采石谷） 2024年
        "\xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4 \xED\x85\x8D\xEC\x8A\xA4\xED\x8A\xB8",  // 한국어 텍스트
        "Coins \xF0\x9F\x92\xB0\xF0\x9F\x92\xB0 and more",
        "Two  blanks,   three.",
    };
    // EXPECT rather than ASSERT, so one differing text does not hide the others.
    for (const char* utf8 : texts) {
        const icu::UnicodeString text = icu::UnicodeString::fromUTF8(utf8);
        EXPECT_EQ(LineBreaks::Opportunities(CodePoints(text)), IcuOpportunities(text)) << utf8;
    }
}
