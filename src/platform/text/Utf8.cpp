/*
 * Converts text between UTF-8, UTF-16 and code points, cuts it by code points and folds its case,
 * using ICU. Malformed input becomes U+FFFD instead of failing the conversion. The UTF-16
 * conversions fill a buffer of worst-case size and then shrink it, and return an empty string for
 * oversized input or an ICU error.
 */
#include "platform/text/Utf8.h"

#include <unicode/uchar.h>
#include <unicode/ustring.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <climits>

namespace Cubrix {

namespace {
constexpr UChar32 Replacement = 0xFFFD;
}

std::u16string Utf8::ToUtf16(std::string_view bytes) {
    // ICU takes lengths as int32_t, so the size is bounded before the casts.
    if (bytes.empty() || bytes.size() > INT32_MAX / 2) return {};
    // Each byte gives at most one unit.
    std::u16string units(bytes.size(), u'\0');
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8WithSub(reinterpret_cast<UChar*>(units.data()), static_cast<int32_t>(units.size()), &length,
                         bytes.data(), static_cast<int32_t>(bytes.size()), Replacement, nullptr, &status);
    // Plain ASCII fills the buffer exactly; ICU then just warns that no terminator fitted, which
    // U_FAILURE does not count.
    if (U_FAILURE(status)) return {};
    units.resize(static_cast<size_t>(length));
    return units;
}

std::string Utf8::FromUtf16(std::u16string_view units) {
    // Dividing by 3 keeps the tripled buffer size within int32_t.
    if (units.empty() || units.size() > INT32_MAX / 3) return {};
    // Each unit gives at most three bytes (a surrogate pair gives four for two units).
    std::string bytes(units.size() * 3, '\0');
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strToUTF8WithSub(bytes.data(), static_cast<int32_t>(bytes.size()), &length,
                       reinterpret_cast<const UChar*>(units.data()), static_cast<int32_t>(units.size()),
                       Replacement, nullptr, &status);
    if (U_FAILURE(status)) return {};
    bytes.resize(static_cast<size_t>(length));
    return bytes;
}

std::u32string Utf8::ToCodePoints(std::string_view bytes) {
    std::u32string result;
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    const auto length = static_cast<int32_t>(std::min<size_t>(bytes.size(), INT32_MAX));
    for (int32_t i = 0; i < length;) {
        UChar32 codePoint = 0;
        // The macro advances `i` itself and gives a negative value for a malformed sequence.
        U8_NEXT(data, i, length, codePoint);
        result.push_back(codePoint < 0 ? static_cast<char32_t>(Replacement) : static_cast<char32_t>(codePoint));
    }
    return result;
}

size_t Utf8::PrefixBytes(std::string_view bytes, size_t count) {
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    const auto length = static_cast<int32_t>(std::min<size_t>(bytes.size(), INT32_MAX));
    int32_t offset = 0;
    for (size_t i = 0; i < count && offset < length; ++i) U8_FWD_1(data, offset, length);
    return static_cast<size_t>(offset);
}

std::string Utf8::FoldCase(std::string_view bytes) {
    // ICU folds UTF-16, hence the conversion there and back.
    const std::u16string units = ToUtf16(bytes);
    if (units.empty() || units.size() > INT32_MAX / 3) return {};
    // Full folding can lengthen a text: "\u00DF" becomes "ss".
    std::u16string folded(units.size() * 3, u'\0');
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = u_strFoldCase(reinterpret_cast<UChar*>(folded.data()), static_cast<int32_t>(folded.size()),
                                         reinterpret_cast<const UChar*>(units.data()), static_cast<int32_t>(units.size()),
                                         U_FOLD_CASE_DEFAULT, &status);
    // On an error the text comes back unfolded instead of empty.
    if (U_FAILURE(status)) return FromUtf16(units);
    folded.resize(static_cast<size_t>(length));
    return FromUtf16(folded);
}

}  // namespace Cubrix
