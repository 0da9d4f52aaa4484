#pragma once
// A local wall-clock date and time in 100-nanosecond ticks since 1 January of year 1, 00:00:00
// (proleptic Gregorian). The minimum value is what the reward features read as "never".

#include <chrono>
#include <compare>
#include <cstdint>

namespace Cubrix {

using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;

struct DateTime {
    Ticks sinceYearOne{0};

    static constexpr DateTime MinValue() { return DateTime{}; }
    static DateTime Now();
    static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;

    friend DateTime operator+(DateTime date, Ticks span) { return DateTime{date.sinceYearOne + span}; }
    friend DateTime operator-(DateTime date, Ticks span) { return DateTime{date.sinceYearOne - span}; }
    friend Ticks operator-(DateTime a, DateTime b) { return a.sinceYearOne - b.sinceYearOne; }
    friend bool operator==(const DateTime&, const DateTime&) = default;
    // On the tick counts: not every standard library orders durations with <=> yet.
    friend auto operator<=>(DateTime a, DateTime b) { return a.sinceYearOne.count() <=> b.sinceYearOne.count(); }
};

}  // namespace Cubrix
