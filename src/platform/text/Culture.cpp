#include "platform/text/Culture.h"

#include <unicode/dtptngen.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace Cubrix {

namespace {

// Ticks from year 1 to the Unix epoch; ICU counts milliseconds from the epoch.
constexpr int64_t EpochTicks = 621355968000000000;
constexpr int64_t TicksPerMillisecond = 10000;

std::optional<icu::Locale> LocaleOf(const std::string& cultureName) {
    if (cultureName.empty()) return icu::Locale("en_US_POSIX");
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = icu::Locale::forLanguageTag(cultureName, status);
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
        icu::UnicodeString date = generator->getBestPattern("yMd", status);
        icu::UnicodeString time = generator->getBestPattern("jms", status);
        if (U_FAILURE(status)) return nullptr;
        pattern = date + " " + time;
    }
    auto format = std::make_unique<icu::SimpleDateFormat>(pattern, *locale, status);
    if (U_FAILURE(status)) return nullptr;
    auto calendar = std::make_unique<icu::GregorianCalendar>(icu::TimeZone::getGMT()->clone(), *locale, status);
    if (U_FAILURE(status)) return nullptr;
    calendar->setGregorianChange(-DBL_MAX, status);
    format->adoptCalendar(calendar.release());
    return format;
}

std::string FromPosix(std::string value) {
    value = value.substr(0, value.find_first_of(".@"));
    if (value.empty() || value == "C" || value == "POSIX") return {};
    UErrorCode status = U_ZERO_ERROR;
    std::string tag = icu::Locale(value.c_str()).toLanguageTag<std::string>(status);
    if (U_FAILURE(status) || tag == "und") return {};
    return tag;
}

}  // namespace

std::string Culture::CurrentName() {
    for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return FromPosix(value);
    }
    return {};
}

std::string Culture::FormatGeneral(const std::string& cultureName, const DateTime& date) {
    auto format = FormatterFor(cultureName);
    if (!format) format = FormatterFor({});
    const UDate moment = static_cast<UDate>((date.sinceYearOne.count() - EpochTicks) / TicksPerMillisecond);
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
    if (position.getErrorIndex() >= 0 || position.getIndex() != input.length() || !std::isfinite(moment)) {
        return std::nullopt;
    }
    const double ticks = moment * TicksPerMillisecond + static_cast<double>(EpochTicks);
    if (ticks < 0 || ticks > 3.155378975999999e18) return std::nullopt;  // beyond 31 December 9999
    return DateTime{Ticks{static_cast<int64_t>(ticks)}};
}

}  // namespace Cubrix
