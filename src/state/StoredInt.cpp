/*
 * Reads a whole number from the obscured store and mends it when its type or range is wrong. The
 * store is written only in that case, so the next read finds a good value and logs nothing.
 */
#include "state/StoredInt.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <variant>

#include "platform/core/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/prefs/ObscuredPrefs.h"

namespace Cubrix {

namespace {

std::string Described(const PreferenceValue& value) {
    if (const float* number = std::get_if<float>(&value)) {
        char shortest[32];
        // to_chars writes no closing NUL, so the string is built up to the returned end.
        const auto end = std::to_chars(shortest, shortest + sizeof shortest, *number).ptr;
        return std::string(shortest, end);
    }
    if (const std::string* text = std::get_if<std::string>(&value)) return "the text \"" + PrintableText(*text) + "\"";
    return std::to_string(std::get<int>(value));
}

}  // namespace

int StoredInt::Read() const {
    const std::optional<PreferenceValue> stored = ObscuredPrefs::Find(key);
    if (!stored) return fallback;
    const int* number = std::get_if<int>(&*stored);
    if (number && *number >= low && *number <= high) return *number;
    // With a range of 0 to 100, a stored 250 becomes 100. The fallback is not clamped, so it must
    // lie within the range itself.
    const int mended = number ? std::clamp(*number, low, high) : fallback;
    Log::Error("Preference \"" + std::string(key) + "\" holds " + Described(*stored) + ", not a whole number from " +
               std::to_string(low) + " to " + std::to_string(high) + "; it reads as " + std::to_string(mended));
    ObscuredPrefs::SetInt(key, mended);
    return mended;
}

}  // namespace Cubrix
