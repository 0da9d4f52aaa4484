// The browser build's UTF-8: no ICU there, so the bytes are walked here. An ill-formed sequence
// becomes one U+FFFD for its longest valid beginning, as ICU does, so both builds read damaged
// files alike.

#include "platform/text/Utf8.h"

#include <cwctype>

namespace Cubrix {

namespace {

constexpr char32_t Replacement = 0xFFFD;

struct Step {
    char32_t codePoint;
    size_t size;
};

// The code point that starts at `at`, and the bytes it takes (at least one).
Step Next(std::string_view bytes, size_t at) {
    const auto byteAt = [&](size_t i) { return static_cast<uint8_t>(bytes[i]); };
    const uint8_t lead = byteAt(at);
    if (lead < 0x80) return {lead, 1};
    size_t trailing = 0;
    char32_t value = 0;
    // The first trailing byte's range rules out overlong forms, surrogates and values past U+10FFFF.
    uint8_t low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        trailing = 1;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        trailing = 2;
        value = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        trailing = 3;
        value = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return {Replacement, 1};
    }
    for (size_t size = 1; size <= trailing; ++size) {
        if (at + size >= bytes.size()) return {Replacement, size};
        const uint8_t next = byteAt(at + size);
        if (next < low || next > high) return {Replacement, size};
        value = (value << 6) | (next & 0x3F);
        low = 0x80;
        high = 0xBF;
    }
    return {value, trailing + 1};
}

void AppendUtf8(std::string& bytes, char32_t codePoint) {
    if (codePoint < 0x80) {
        bytes += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        bytes += static_cast<char>(0xC0 | (codePoint >> 6));
        bytes += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        bytes += static_cast<char>(0xE0 | (codePoint >> 12));
        bytes += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        bytes += static_cast<char>(0xF0 | (codePoint >> 18));
        bytes += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        bytes += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

std::u16string Utf8::ToUtf16(std::string_view bytes) {
    std::u16string units;
    units.reserve(bytes.size());
    for (size_t at = 0; at < bytes.size();) {
        const Step step = Next(bytes, at);
        at += step.size;
        if (step.codePoint < 0x10000) {
            units += static_cast<char16_t>(step.codePoint);
        } else {
            const char32_t above = step.codePoint - 0x10000;
            units += static_cast<char16_t>(0xD800 + (above >> 10));
            units += static_cast<char16_t>(0xDC00 + (above & 0x3FF));
        }
    }
    return units;
}

std::string Utf8::FromUtf16(std::u16string_view units) {
    std::string bytes;
    bytes.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        const char16_t unit = units[i];
        if (IsHighSurrogate(unit) && i + 1 < units.size() && IsLowSurrogate(units[i + 1])) {
            AppendUtf8(bytes, 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            ++i;
        } else {
            AppendUtf8(bytes, IsHighSurrogate(unit) || IsLowSurrogate(unit) ? Replacement : unit);
        }
    }
    return bytes;
}

std::u32string Utf8::ToCodePoints(std::string_view bytes) {
    std::u32string codePoints;
    for (size_t at = 0; at < bytes.size();) {
        const Step step = Next(bytes, at);
        codePoints += step.codePoint;
        at += step.size;
    }
    return codePoints;
}

size_t Utf8::PrefixBytes(std::string_view bytes, size_t count) {
    size_t at = 0;
    for (size_t i = 0; i < count && at < bytes.size(); ++i) at += Next(bytes, at).size;
    return at;
}

// Upper then lower case folds what simple folding does ("\u017F" and "S" to "s", final sigma to
// sigma); the sharp s is the one expansion names commonly meet.
std::string Utf8::FoldCase(std::string_view bytes) {
    std::string folded;
    for (const char32_t codePoint : ToCodePoints(bytes)) {
        if (codePoint == 0x00DF || codePoint == 0x1E9E) {
            folded += "ss";
            continue;
        }
        const auto upper = std::towupper(static_cast<std::wint_t>(codePoint));
        AppendUtf8(folded, static_cast<char32_t>(std::towlower(upper)));
    }
    return folded;
}

}  // namespace Cubrix
