#pragma once
// Date and number text in each culture's own form, built on ICU's CLDR data. A culture is named by its language tag
// ("de-DE", "en-US", "sr-Latn-RS"); the empty name is the invariant culture (fixed "MM/dd/yyyy HH:mm:ss").
// A tag with extensions or private-use parts ("en-u-ca-japanese", "x-foo") names no culture.

#include <optional>
#include <string>
#include <string_view>

#include "platform/time/DateTime.h"

namespace Cubrix {

class Culture {
public:
    // The device culture: the first of LC_ALL, LC_TIME and LANG that is set ("de_DE.UTF-8" -> "de-DE");
    // "C", "POSIX" or nothing give the invariant culture.
    static std::string CurrentName();

    // The general date-and-time form: the culture's short date, a blank, its time with seconds.
    static std::string FormatGeneral(const std::string& cultureName, const DateTime& date);
    // None when the text is not a whole date in that culture's form or the culture name is unknown.
    static std::optional<DateTime> ParseGeneral(const std::string& cultureName, std::string_view text);
    // A number as the culture writes it by default: its own decimal sign and minus, no grouping, at
    // most `maxFractionDigits` digits after the sign with trailing zeros dropped ("1,5" in de-DE).
    static std::string FormatNumber(const std::string& cultureName, double value, int maxFractionDigits = 6);
};

}  // namespace Cubrix
