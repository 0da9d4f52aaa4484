// The browser build's line breaks: the Unicode rules the game's texts meet, applied in the rules'
// own order, without ICU's tables.

#include "platform/text/LineBreaks.h"

#include <algorithm>
#include <initializer_list>

namespace Cubrix {

namespace {

bool OneOf(char32_t c, std::initializer_list<char32_t> set) { return std::find(set.begin(), set.end(), c) != set.end(); }

bool IsBlank(char32_t c) { return c == U' '; }

// Closing punctuation, exclamation and infix separators: never at the start of a line.
bool ClosesOrSeparates(char32_t c) {
    return OneOf(c, {U')', U']', U'}', U'!', U'?', U',', U'.', U':', U';', U'/', U'\u3001', U'\u3002', U'\uFF0C',
                     U'\uFF0E', U'\uFF01', U'\uFF1F', U'\uFF1A', U'\uFF1B', U'\uFF09', U'\uFF3D', U'\uFF5D', U'\u300D',
                     U'\u300F', U'\u3011', U'\u3009', U'\u300B', U'\u3015', U'\u3017', U'\u3019', U'\u301B',
                     U'\uFF61', U'\uFF64', U'\uFF63'});
}

bool Opens(char32_t c) {
    return OneOf(c, {U'(', U'[', U'{', U'\uFF08', U'\uFF3B', U'\uFF5B', U'\u300C', U'\u300E', U'\u3010', U'\u3008',
                     U'\u300A', U'\u3014', U'\u3016', U'\u3018', U'\u301A', U'\uFF62'});
}

bool IsQuote(char32_t c) { return OneOf(c, {U'"', U'\'', U'\u00AB', U'\u00BB', U'\u2018', U'\u2019', U'\u201C', U'\u201D'}); }

bool IsCombining(char32_t c) {
    return (c >= 0x0300 && c <= 0x036F) || c == 0x3099 || c == 0x309A || (c >= 0xFE00 && c <= 0xFE0F) || c == 0x200D;
}

// Small kana, the prolonged sound mark, iteration marks and the like, which may not start a line.
bool IsNonStarter(char32_t c) {
    return OneOf(c, {U'\u3041', U'\u3043', U'\u3045', U'\u3047', U'\u3049', U'\u3063', U'\u3083', U'\u3085', U'\u3087',
                     U'\u308E', U'\u3095', U'\u3096', U'\u30A1', U'\u30A3', U'\u30A5', U'\u30A7', U'\u30A9', U'\u30C3',
                     U'\u30E3', U'\u30E5', U'\u30E7', U'\u30EE', U'\u30F5', U'\u30F6', U'\u30FC', U'\u30FB', U'\u309D',
                     U'\u309E', U'\u30FD', U'\u30FE', U'\u3005', U'\u303B', U'%'});
}

// A line may end after these, and none starts with them.
bool IsBreakAfter(char32_t c) { return OneOf(c, {U'-', U'\t', U'\u2010', U'\u00AD', U'\u3000'}); }

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

// Ideographs, kana, hangul and pictographs: a line may break between any two of them.
bool IsIdeographic(char32_t c) {
    return (c >= 0x2E80 && c <= 0x2FFF) || (c >= 0x3040 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x4DBF) ||
           (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0x1F300 && c <= 0x1FAFF) || (c >= 0x20000 && c <= 0x3FFFD);
}

bool MayStartAt(char32_t before, char32_t at) {
    if (IsBlank(at) || ClosesOrSeparates(at)) return false;
    if (IsBlank(before)) return true;
    if (IsCombining(at) || before == 0x200D) return false;
    if (Opens(before) || IsQuote(before) || IsQuote(at)) return false;
    if (IsNonStarter(at) || IsBreakAfter(at)) return false;
    if (IsBreakAfter(before)) return !IsDigit(at);
    // A wide opening bracket may start a line after a word; a narrow one may not.
    return IsIdeographic(before) || IsIdeographic(at) || (Opens(at) && at >= 0x3000);
}

}  // namespace

std::vector<bool> LineBreaks::Opportunities(const std::u32string& characters) {
    std::vector<bool> opportunities(characters.size() + 1, false);
    opportunities.front() = true;
    opportunities.back() = true;
    for (size_t i = 1; i < characters.size(); ++i) opportunities[i] = MayStartAt(characters[i - 1], characters[i]);
    return opportunities;
}

}  // namespace Cubrix
