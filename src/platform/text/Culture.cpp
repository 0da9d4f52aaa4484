/*
 * Turns dates and numbers into text, and date text back into a DateTime, through ICU. A culture
 * name first passes a shape check, then becomes an ICU locale, and the date methods build a new
 * formatter from it, so writing and reading share one pattern. When a name gives no locale,
 * writing falls back to the invariant culture, while reading returns nothing instead of guessing
 * at the field order. Ticks become ICU's milliseconds on the way out and ticks again on the way
 * in.
 */
#include "platform/text/Culture.h"

#include <unicode/dtptngen.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/numberformatter.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

namespace Cubrix {

namespace {

// Ticks from year 1 to the Unix epoch; ICU counts milliseconds from the epoch.
constexpr int64_t EpochTicks = 621355968000000000;
// One tick is therefore 100 nanoseconds.
constexpr int64_t TicksPerMillisecond = 10000;

// The bytes pass as unsigned char because the ctype functions are undefined for negative values,
// which non-ASCII bytes give where char is signed. An empty text passes the test, so callers check
// the size first.
bool AllOf(std::string_view text, int (*test)(int)) {
    return std::all_of(text.begin(), text.end(), [test](unsigned char c) { return test(c) != 0; });
}

// A language, then at most a script, a region and variants: the shape CurrentName() writes. A name
// the game never writes (an extension "-u-ca-...", private use "x-...", an old irregular tag) comes
// from a damaged store and is not handed to ICU, whose locale set-up leaked on such a name.
bool IsPlainTag(std::string_view name) {
    std::vector<std::string_view> subtags;
    // At least one subtag is pushed, even for an empty name, so subtags[0] exists. A doubled dash
    // gives an empty subtag, which the variant check below refuses.
    for (size_t begin = 0;;) {
        const size_t dash = name.find('-', begin);
        subtags.push_back(name.substr(begin, dash == std::string_view::npos ? dash : dash - begin));
        if (dash == std::string_view::npos) break;
        begin = dash + 1;
    }
    const std::string_view language = subtags[0];
    // Four letters are refused here because that length marks a script; "x-foo" fails on its
    // one-letter start.
    if (language.size() < 2 || language.size() > 8 || language.size() == 4 || !AllOf(language, isalpha)) return false;
    size_t next = 1;
    // Script and region are optional and `next` moves on just when one fits: "sr-Latn-RS" takes it
    // from 1 to 2 to 3, "de-DE" from 1 to 2.
    if (next < subtags.size() && subtags[next].size() == 4 && AllOf(subtags[next], isalpha)) ++next;
    if (next < subtags.size() && ((subtags[next].size() == 2 && AllOf(subtags[next], isalpha)) ||
                                  (subtags[next].size() == 3 && AllOf(subtags[next], isdigit))))
        ++next;
    // Whatever remains must be a variant, such as "1996" in "de-1996". "en-u-ca-japanese" stops
    // here at "u".
    for (; next < subtags.size(); ++next) {
        const std::string_view variant = subtags[next];
        const bool longVariant = variant.size() >= 5 && variant.size() <= 8;
        const bool digitVariant = variant.size() == 4 && isdigit(static_cast<unsigned char>(variant[0]));
        if (!(longVariant || digitVariant) || !AllOf(variant, isalnum)) return false;
    }
    return true;
}

std::optional<icu::Locale> LocaleOf(const std::string& cultureName) {
    if (cultureName.empty()) return icu::Locale("en_US_POSIX");
    if (!IsPlainTag(cultureName)) return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = icu::Locale::forLanguageTag(cultureName, status);
    // "und" has a plain shape but leaves the language empty, so it is refused here.
    if (U_FAILURE(status) || locale.isBogus() || std::string_view(locale.getLanguage()).empty()) return std::nullopt;
    return locale;
}

// A formatter that reads and writes wall-clock values as they are: UTC, Gregorian back to year 1.
std::unique_ptr<icu::SimpleDateFormat> FormatterFor(const std::string& cultureName) {
    auto locale = LocaleOf(cultureName);
    if (!locale) return nullptr;
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString pattern;
    if (cultureName.empty()) {
        pattern = "MM/dd/yyyy HH:mm:ss";
    } else {
        std::unique_ptr<icu::DateTimePatternGenerator> generator(
            icu::DateTimePatternGenerator::createInstance(*locale, status));
        if (U_FAILURE(status)) return nullptr;
        // The skeletons name the fields; the generator supplies their order and separators, and
        // "j" picks the locale's own 12- or 24-hour clock.
        icu::UnicodeString date = generator->getBestPattern("yMd", status);
        icu::UnicodeString time = generator->getBestPattern("jms", status);
        if (U_FAILURE(status)) return nullptr;
        pattern = date + " " + time;
    }
    auto format = std::make_unique<icu::SimpleDateFormat>(pattern, *locale, status);
    if (U_FAILURE(status)) return nullptr;
    // The calendar takes ownership of its zone, so it gets a clone and not ICU's shared GMT
    // object.
    auto calendar = std::make_unique<icu::GregorianCalendar>(icu::TimeZone::getGMT()->clone(), *locale, status);
    if (U_FAILURE(status)) return nullptr;
    // ICU otherwise switches to the Julian calendar before October 1582, which would shift early
    // dates by days.
    calendar->setGregorianChange(-DBL_MAX, status);
    format->adoptCalendar(calendar.release());
    return format;
}

// "de_DE.UTF-8" is cut to "de_DE" and becomes "de-DE"; "C.UTF-8" is cut to "C" and gives the
// invariant culture.
std::string FromPosix(std::string value) {
    value = value.substr(0, value.find_first_of(".@"));
    if (value.empty() || value == "C" || value == "POSIX") return {};
    UErrorCode status = U_ZERO_ERROR;
    std::string tag = icu::Locale(value.c_str()).toLanguageTag<std::string>(status);
    // A name the readers would refuse would leave every stored date unreadable.
    if (U_FAILURE(status) || tag == "und" || !IsPlainTag(tag)) return {};
    return tag;
}

}  // namespace

std::string Culture::CurrentName() {
    for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
        // The first variable with a value decides, even if it yields the invariant culture:
        // LC_ALL=C wins over LANG=de_DE.
        const char* value = std::getenv(variable);
        if (value && *value) return FromPosix(value);
    }
    return {};
}

std::string Culture::FormatGeneral(const std::string& cultureName, const DateTime& date) {
    auto format = FormatterFor(cultureName);
    if (!format) format = FormatterFor({});
    // Rounded down, not toward zero: a moment just before 1970 belongs to the second before.
    const auto sinceEpoch = std::chrono::floor<std::chrono::milliseconds>(date.sinceYearOne - Ticks{EpochTicks});
    const auto moment = static_cast<UDate>(sinceEpoch.count());
    icu::UnicodeString text;
    format->format(moment, text);
    std::string result;
    text.toUTF8String(result);
    return result;
}

std::optional<DateTime> Culture::ParseGeneral(const std::string& cultureName, std::string_view text) {
    auto format = FormatterFor(cultureName);
    if (!format) return std::nullopt;
    format->setLenient(false);  // month 13 or 31 February are not dates
    const icu::UnicodeString input = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    icu::ParsePosition position(0);
    const UDate moment = format->parse(input, position);
    // ICU can stop early and still report success, so the position must reach the end, or a date
    // with extra words after it would pass.
    if (position.getErrorIndex() >= 0 || position.getIndex() != input.length() || !std::isfinite(moment)) {
        return std::nullopt;
    }
    const double ticks = moment * TicksPerMillisecond + static_cast<double>(EpochTicks);
    // Tick 0 starts year 1, so a negative sum lies before it. The check comes before the cast
    // because converting a double outside int64_t's range is undefined.
    if (ticks < 0 || ticks > 3.155378975999999e18) return std::nullopt;  // beyond 31 December 9999
    return DateTime{Ticks{static_cast<int64_t>(ticks)}};
}

std::string Culture::FormatNumber(const std::string& cultureName, double value, int maxFractionDigits) {
    if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
    auto locale = LocaleOf(cultureName);
    if (!locale) locale = LocaleOf({});
    UErrorCode status = U_ZERO_ERROR;
    const icu::number::FormattedNumber formatted =
        icu::number::NumberFormatter::withLocale(*locale)
            .grouping(UNUM_GROUPING_OFF)
            .precision(icu::number::Precision::maxFraction(std::clamp(maxFractionDigits, 0, 15)))
            .formatDouble(value, status);
    icu::UnicodeString text = formatted.toString(status);
    if (U_FAILURE(status)) return std::to_string(value);
    std::string utf8;
    return text.toUTF8String(utf8);
}

}  // namespace Cubrix
