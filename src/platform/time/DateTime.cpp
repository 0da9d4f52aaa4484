/*
 * Translates between the tick count and calendar fields with the chrono calendar. Each field
 * getter works from the ticks again: the date is the number of whole days since 1 January of year
 * 1, the time is what remains of the day. Nothing here knows a time zone except Now, which asks
 * the system for local time.
 */
#include "platform/time/DateTime.h"

#include <ctime>

namespace Cubrix {

namespace {
using namespace std::chrono;

constexpr sys_days YearOne = sys_days{year{1} / January / 1};

year_month_day DatePart(const DateTime& date) {
    return year_month_day{floor<days>(YearOne + date.sinceYearOne)};
}

hh_mm_ss<Ticks> TimePart(const DateTime& date) {
    auto moment = YearOne + date.sinceYearOne;
    return hh_mm_ss<Ticks>{moment - floor<days>(moment)};
}
}  // namespace

DateTime DateTime::Now() {
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // localtime_r gives whole seconds only; the rest comes from the same clock reading, so the two
    // parts cannot disagree.
    const auto fraction = duration_cast<Ticks>(now.time_since_epoch() - floor<std::chrono::seconds>(now.time_since_epoch()));
    return FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                     local.tm_sec) + fraction;
}

DateTime DateTime::FromParts(int yearValue, int monthValue, int dayValue, int hour, int minute, int second) {
    // Parts are not checked: a day past the month's end runs on, so 30 February 2023 becomes 2
    // March, and hour 25 falls on the next day.
    const sys_days date{year{yearValue} / month{static_cast<unsigned>(monthValue)} / day{static_cast<unsigned>(dayValue)}};
    return DateTime{duration_cast<Ticks>(date - YearOne) + hours{hour} + minutes{minute} + seconds{second}};
}

int DateTime::Year() const { return static_cast<int>(DatePart(*this).year()); }
int DateTime::Month() const { return static_cast<int>(static_cast<unsigned>(DatePart(*this).month())); }
int DateTime::Day() const { return static_cast<int>(static_cast<unsigned>(DatePart(*this).day())); }
int DateTime::Hour() const { return static_cast<int>(TimePart(*this).hours().count()); }
int DateTime::Minute() const { return static_cast<int>(TimePart(*this).minutes().count()); }
int DateTime::Second() const { return static_cast<int>(TimePart(*this).seconds().count()); }

}  // namespace Cubrix
