#include "platform/core/NumberCodec.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace Cubrix::NumberCodec {

namespace {

template <typename T>
T ReadBack(const char* text) {
    if constexpr (std::is_same_v<T, float>) return std::strtof(text, nullptr);
    else return std::strtod(text, nullptr);
}

// "d.ddde+XX" with `digits` significant digits, rounded as printf rounds.
template <typename T>
std::string Scientific(T value, int digits) {
    char text[48];
    std::snprintf(text, sizeof text, "%.*e", digits - 1, static_cast<double>(value));
    return text;
}

int DecimalExponent(const std::string& scientific) { return std::atoi(scientific.c_str() + scientific.find('e') + 1); }

// The fewest significant digits that read back as `value`, in scientific form. Next to a power of
// two the gap below is half the gap above, so the nearest text of a length may miss while the one
// a digit further up reads back: both are tried.
template <typename T>
std::string ShortestScientific(T value) {
    for (int digits = 1; digits < std::numeric_limits<T>::max_digits10; ++digits) {
        std::string nearest = Scientific(value, digits);
        if (ReadBack<T>(nearest.c_str()) == value) return nearest;
        const int exponent = DecimalExponent(nearest);
        const double step = std::pow(10.0, exponent - digits + 1);
        const double mantissa = std::strtod(nearest.c_str(), nullptr);
        const double other = mantissa < static_cast<double>(value) ? mantissa + step : mantissa - step;
        std::string neighbour = Scientific(static_cast<double>(other), digits);
        if (DecimalExponent(neighbour) == exponent && ReadBack<T>(neighbour.c_str()) == value) return neighbour;
    }
    return Scientific(value, std::numeric_limits<T>::max_digits10);
}

// The shorter of the fixed and the scientific form of the same digits, fixed when both are as long.
template <typename T>
std::string FormatShortest(T value) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    if (value == 0) return std::signbit(value) ? "-0" : "0";
    std::string scientific = ShortestScientific(value);
    const size_t e = scientific.find('e');
    const size_t point = scientific.find('.');
    const int digits = static_cast<int>(point == std::string::npos ? e - (value < 0) : e - (value < 0) - 1);
    const int exponent = DecimalExponent(scientific);
    const double shown = std::strtod(scientific.c_str(), nullptr);
    char fixed[400];
    std::snprintf(fixed, sizeof fixed, "%.*f", std::max(0, digits - 1 - exponent),
                  exponent >= digits - 1 ? static_cast<double>(value) : shown);
    if (std::string_view(fixed).size() <= scientific.size()) return fixed;
    return scientific;
}

template <typename T>
bool ParseWhole(std::string_view text, T& value) {
    const std::string_view magnitude = text.substr(!text.empty() && text.front() == '-');
    if (magnitude.empty()) return false;
    const char first = magnitude.front();
    // Only what std::from_chars takes; strtod would also take space, '+' and hex.
    const bool digitOrPoint = (first >= '0' && first <= '9') || first == '.';
    if (!digitOrPoint && first != 'i' && first != 'I' && first != 'n' && first != 'N') return false;
    if (magnitude.size() > 1 && first == '0' && (magnitude[1] == 'x' || magnitude[1] == 'X')) return false;
    const std::string copy(text);
    char* end = nullptr;
    errno = 0;
    T parsed;
    if constexpr (std::is_same_v<T, float>) parsed = std::strtof(copy.c_str(), &end);
    else parsed = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size()) return false;
    if (errno == ERANGE && digitOrPoint && (std::isinf(parsed) || parsed == 0)) return false;
    value = parsed;
    return true;
}

}  // namespace

std::string Format(float value) { return FormatShortest(value); }
std::string Format(double value) { return FormatShortest(value); }
bool Parse(std::string_view text, float& value) { return ParseWhole(text, value); }
bool Parse(std::string_view text, double& value) { return ParseWhole(text, value); }

}  // namespace Cubrix::NumberCodec
