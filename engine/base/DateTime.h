// Wall-clock date-times and time spans in 100 ns ticks; pure calendar arithmetic, no time zone database.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// A signed span of time counted in 100 ns ticks.
struct TimeSpan {
    int64_t ticks = 0;

    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 1'000 * TicksPerMillisecond;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

    static constexpr TimeSpan FromTicks(int64_t t) { return TimeSpan{t}; }
    /// Rounds to the nearest tick; NaN gives zero, huge values saturate.
    static TimeSpan FromMilliseconds(double ms);
    static TimeSpan FromSeconds(double s);
    static TimeSpan FromMinutes(double m);
    static TimeSpan FromHours(double h);
    static TimeSpan FromDays(double d);

    double TotalMilliseconds() const { return static_cast<double>(ticks) / TicksPerMillisecond; }
    double TotalSeconds() const { return static_cast<double>(ticks) / TicksPerSecond; }
    double TotalMinutes() const { return static_cast<double>(ticks) / TicksPerMinute; }
    double TotalHours() const { return static_cast<double>(ticks) / TicksPerHour; }
    double TotalDays() const { return static_cast<double>(ticks) / TicksPerDay; }

    constexpr TimeSpan operator-() const { return TimeSpan{-ticks}; }
    constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan{ticks + o.ticks}; }
    constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan{ticks - o.ticks}; }
    friend constexpr auto operator<=>(const TimeSpan&, const TimeSpan&) = default;
};

/// A calendar date and time of day, 0001-01-01 00:00:00 to 9999-12-31 23:59:59.9999999.
/// Whether it is UTC or local is the caller's convention: local time is UTC plus an offset the clock
/// supplies. Arithmetic saturates at MinValue and MaxValue instead of wrapping.
struct DateTime {
    /// 100 ns ticks since 0001-01-01 00:00:00, in [0, MaxTicks].
    int64_t ticks = 0;

    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;
    /// Ticks of 1970-01-01 00:00:00.
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;

    constexpr DateTime() = default;
    /// Month 1..12, day 1..days in month, hour 0..23, minute and second 0..59, millisecond 0..999.
    /// Out-of-range parts log a warning and give MinValue.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0);

    /// Clamps to [0, MaxTicks].
    static constexpr DateTime FromTicks(int64_t t) {
        DateTime d;
        d.ticks = t < 0 ? 0 : (t > MaxTicks ? MaxTicks : t);
        return d;
    }
    static constexpr DateTime MinValue() { return FromTicks(0); }
    static constexpr DateTime MaxValue() { return FromTicks(MaxTicks); }
    static constexpr DateTime UnixEpoch() { return FromTicks(UnixEpochTicks); }

    /// Seconds since 1970-01-01 00:00:00 (fractions kept to the tick); NaN gives MinValue, the range
    /// saturates.
    static DateTime FromUnixSeconds(double seconds);
    /// Seconds since 1970-01-01 00:00:00, negative before it.
    double ToUnixSeconds() const;

    int Year() const;
    /// 1..12.
    int Month() const;
    /// 1..31.
    int Day() const;
    /// 1..366.
    int DayOfYear() const;
    int Hour() const { return static_cast<int>(ticks / TimeSpan::TicksPerHour % 24); }
    int Minute() const { return static_cast<int>(ticks / TimeSpan::TicksPerMinute % 60); }
    int Second() const { return static_cast<int>(ticks / TimeSpan::TicksPerSecond % 60); }
    int Millisecond() const { return static_cast<int>(ticks / TimeSpan::TicksPerMillisecond % 1000); }
    /// The same day at 00:00:00.
    DateTime Date() const { return FromTicks(ticks - ticks % TimeSpan::TicksPerDay); }
    /// Time since midnight, in [0, 1 day).
    TimeSpan TimeOfDay() const { return TimeSpan{ticks % TimeSpan::TicksPerDay}; }

    /// Each rounds to the nearest tick and saturates; NaN adds nothing.
    DateTime AddMilliseconds(double ms) const { return *this + TimeSpan::FromMilliseconds(ms); }
    DateTime AddSeconds(double s) const { return *this + TimeSpan::FromSeconds(s); }
    DateTime AddMinutes(double m) const { return *this + TimeSpan::FromMinutes(m); }
    DateTime AddHours(double h) const { return *this + TimeSpan::FromHours(h); }
    DateTime AddDays(double d) const { return *this + TimeSpan::FromDays(d); }

    DateTime operator+(TimeSpan span) const;
    DateTime operator-(TimeSpan span) const { return *this + TimeSpan{-span.ticks}; }
    TimeSpan operator-(DateTime other) const { return TimeSpan{ticks - other.ticks}; }
    friend constexpr auto operator<=>(const DateTime&, const DateTime&) = default;

    /// "YYYY-MM-DDTHH:MM:SS" plus a fraction of up to 7 digits when non-zero (trailing zeros dropped), no
    /// zone.
    std::string ToIsoString() const;
    /// Reads "YYYY-MM-DD", optionally "THH:MM[:SS[.fraction]]" (or a space for T), optionally "Z" or an
    /// offset "+HH:MM" / "-HH:MM" / "+HHMM" / "+HH"; an offset is subtracted so the result is UTC.
    /// Digits past the 7th of a fraction are dropped. Nothing is logged; nullopt on any malformed text.
    static std::optional<DateTime> ParseIso(std::string_view text);

    static bool IsLeapYear(int year);
    /// 28..31; 0 when the month is outside 1..12.
    static int DaysInMonth(int year, int month);
};
