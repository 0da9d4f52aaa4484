// The browser build's cultures: the browser's Intl, which carries the same CLDR data as ICU, so a
// culture writes its dates and numbers as the native build does. Intl cannot read a date back, so
// a text is taken apart by the culture's own field order and accepted only when the culture writes
// the date it gives exactly so.

#include "platform/text/Culture.h"

#include <emscripten.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace Cubrix {

namespace {

// Ticks from year 1 to the Unix epoch; JavaScript counts milliseconds from the epoch.
constexpr int64_t EpochTicks = 621355968000000000;
constexpr int64_t TicksPerMillisecond = 10000;
constexpr double MillisecondsBeforeEpoch = EpochTicks / TicksPerMillisecond;
constexpr double MillisecondsToLast = 253402300799999.0;  // the last millisecond of 31 December 9999

// The invariant culture's fixed form, "MM/dd/yyyy HH:mm:ss".
std::string FormatInvariant(const DateTime& date) {
    char text[40];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", date.Month(), date.Day(), date.Year(), date.Hour(),
                  date.Minute(), date.Second());
    return text;
}

std::optional<DateTime> ParseInvariant(std::string_view text) {
    int values[6] = {};
    const char separators[] = {'/', '/', ' ', ':', ':', '\0'};
    const int maxDigits[] = {2, 2, 4, 2, 2, 2};
    size_t at = 0;
    for (int field = 0; field < 6; ++field) {
        int digits = 0;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9' && digits < maxDigits[field]) {
            values[field] = values[field] * 10 + (text[at++] - '0');
            ++digits;
        }
        if (digits == 0) return std::nullopt;
        if (field < 5 && (at >= text.size() || text[at++] != separators[field])) return std::nullopt;
    }
    const auto [month, day, year, hour, minute, second] = values;
    const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                           std::chrono::day{static_cast<unsigned>(day)}};
    if (at != text.size() || year < 1 || !date.ok() || hour > 23 || minute > 59 || second > 59) return std::nullopt;
    return DateTime::FromParts(year, month, day, hour, minute, second);
}

// Both halves of a culture's general form, read and written as UTC wall-clock values in the
// Gregorian calendar: its numeric date, and its medium time (the time with seconds, in the
// culture's own hour width, which the numeric options would change). Unknown or malformed culture
// names throw, and the caller hears null or NaN.
EM_JS(char*, IntlFormatGeneral, (const char* culture, double milliseconds), {
    try {
        const locale = UTF8ToString(culture);
        const moment = new Date(milliseconds);
        const zone = {timeZone : "UTC", calendar : "gregory"};
        const date = new Intl.DateTimeFormat(locale, Object.assign({year : "numeric", month : "numeric", day : "numeric"}, zone));
        const time = new Intl.DateTimeFormat(locale, Object.assign({timeStyle : "medium"}, zone));
        return allocateUTF8(date.format(moment) + " " + time.format(moment));
    } catch (error) {
        return 0;
    }
});

EM_JS(double, IntlParseGeneral, (const char* culture, const char* text), {
    try {
        const locale = UTF8ToString(culture);
        const wanted = UTF8ToString(text);
        const zone = {timeZone : "UTC", calendar : "gregory"};
        const date = new Intl.DateTimeFormat(locale, Object.assign({year : "numeric", month : "numeric", day : "numeric"}, zone));
        const time = new Intl.DateTimeFormat(locale, Object.assign({timeStyle : "medium"}, zone));
        const write = (moment) => date.format(moment) + " " + time.format(moment);
        // The culture"s own digits, read as 0 to 9.
        const numbers = new Intl.NumberFormat(locale, {numberingSystem : date.resolvedOptions().numberingSystem, useGrouping : false});
        let plain = wanted;
        for (let digit = 0; digit <= 9; ++digit) plain = plain.split(numbers.format(digit)).join(String(digit));
        const fields = [ "year", "month", "day", "hour", "minute", "second" ];
        const order = date.formatToParts(new Date(0)).concat(time.formatToParts(new Date(0)))
                          .map((part) => part.type).filter((type) => fields.includes(type));
        const found = plain.match(/[0-9]+/g);
        if (!found || found.length != order.length || order.length != fields.length) return NaN;
        const value = {};
        order.forEach((type, i) => { value[type] = parseInt(found[i], 10); });
        // A 12-hour clock names the half of the day in words: try both halves.
        const hours = time.resolvedOptions().hour12 ? [ value.hour % 12, value.hour % 12 + 12 ] : [value.hour % 24];
        for (const hour of hours) {
            const moment = new Date(0);
            moment.setUTCFullYear(value.year, value.month - 1, value.day);
            moment.setUTCHours(hour, value.minute, value.second, 0);
            if (write(moment) === wanted) return moment.getTime();
        }
        return NaN;
    } catch (error) {
        return NaN;
    }
});

EM_JS(char*, IntlFormatNumber, (const char* culture, double value, int maxFractionDigits), {
    const options = {useGrouping : false, maximumFractionDigits : maxFractionDigits, roundingMode : "halfEven"};
    let format;
    try {
        format = new Intl.NumberFormat(UTF8ToString(culture) || "en-US", options);
    } catch (error) {
        format = new Intl.NumberFormat("en-US", options);
    }
    return allocateUTF8(format.format(value));
});

EM_JS(char*, BrowserLanguage, (), {
    const language = (typeof navigator !== "undefined" && navigator.language) || "";
    return allocateUTF8(language);
});

std::string Taken(char* text) {
    const std::unique_ptr<char, decltype(&std::free)> owned(text, &std::free);
    return text ? std::string(text) : std::string();
}

}  // namespace

std::string Culture::CurrentName() { return Taken(BrowserLanguage()); }

std::string Culture::FormatGeneral(const std::string& cultureName, const DateTime& date) {
    if (cultureName.empty()) return FormatInvariant(date);
    // Rounded down, not toward zero: a moment just before 1970 belongs to the second before.
    const auto sinceEpoch = std::chrono::floor<std::chrono::milliseconds>(date.sinceYearOne - Ticks{EpochTicks});
    char* text = IntlFormatGeneral(cultureName.c_str(), static_cast<double>(sinceEpoch.count()));
    return text ? Taken(text) : FormatInvariant(date);
}

std::optional<DateTime> Culture::ParseGeneral(const std::string& cultureName, std::string_view text) {
    if (cultureName.empty()) return ParseInvariant(text);
    const double moment = IntlParseGeneral(cultureName.c_str(), std::string(text).c_str());
    // Whole milliseconds, counted in integers: a double holds late ticks only to 512 of them.
    if (!std::isfinite(moment) || moment < -MillisecondsBeforeEpoch || moment > MillisecondsToLast) return std::nullopt;
    return DateTime{Ticks{static_cast<int64_t>(moment) * TicksPerMillisecond + EpochTicks}};
}

std::string Culture::FormatNumber(const std::string& cultureName, double value, int maxFractionDigits) {
    if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
    return Taken(IntlFormatNumber(cultureName.c_str(), value, std::clamp(maxFractionDigits, 0, 15)));
}

}  // namespace Cubrix
