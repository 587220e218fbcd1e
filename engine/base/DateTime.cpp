// Calendar arithmetic for DateTime: civil dates from day numbers, ISO text in and out.
#include "engine/base/DateTime.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/base/Log.h"

namespace {

/// Days from 1970-01-01 to the proleptic Gregorian date (negative before it).
int64_t DaysFromCivil(int64_t y, int m, int d) {
    // January and February count as the end of the previous year, which puts the leap day last in
    // the counted year.
    y -= m <= 2 ? 1 : 0;
    // Division truncates towards zero, so the 399 makes it round down for negative years: y = -1
    // gives era -1 and yoe 399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;                                    // [0, 399]
    // Days before a month, with March as 0: April gives (153 + 2) / 5 = 31 and May gives (306 + 2)
    // / 5 = 61.
    const int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;  // [0, 365], March-based
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;            // [0, 146096]
    // An era is 400 years, or 146097 days. For 1970-01-01, y is 1969, era 4, yoe 369, doy 306 and
    // doe 135080, so 584388 + 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

struct Civil {
    int year;
    int month;
    int day;
};

// The inverse of DaysFromCivil; both must keep the same March-based year and the same day offset.
Civil CivilFromDays(int64_t z) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes the leap days out before dividing by 365. The last term matters only on the era's
    // final day: 146096 - 100 + 4 - 1 = 145999 gives year 399, where 146000 would give 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Undoes the month formula of DaysFromCivil: doy 31 gives 157 / 153 = 1, which is April, and
    // the next line makes it day 1.
    const int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0)), m, d};
}

/// Day 0 is 0001-01-01.
constexpr int64_t kDaysFrom0001To1970 = 719162;

Civil CivilOf(int64_t ticks) {
    // Ticks are never negative in a DateTime, so the truncating division gives the whole day.
    return CivilFromDays(ticks / TimeSpan::TicksPerDay - kDaysFrom0001To1970);
}

/// Converts a count of units to ticks, rounding to the nearest tick and saturating well past the DateTime
/// range.
TimeSpan SpanFrom(double units, int64_t ticksPerUnit) {
    // NaN would pass both limit checks below and reach llround, whose result for it is
    // unspecified.
    if (std::isnan(units)) return TimeSpan{};
    const double t = units * static_cast<double>(ticksPerUnit);
    constexpr double kLimit = 4.0e18;  // beyond any difference of two DateTimes, below INT64_MAX
    // Clamping before the conversion keeps llround in range, infinities included: 1e9 days is
    // 8.64e20 ticks and becomes 4.0e18.
    if (t >= kLimit) return TimeSpan{static_cast<int64_t>(kLimit)};
    if (t <= -kLimit) return TimeSpan{-static_cast<int64_t>(kLimit)};
    return TimeSpan{std::llround(t)};
}

bool IsAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

/// Reads exactly n digits at text[pos], advancing pos.
bool ReadDigits(std::string_view text, size_t& pos, int n, int& out) {
    if (pos + n > text.size()) return false;
    int v = 0;
    for (int i = 0; i < n; ++i) {
        const char c = text[pos + i];
        if (!IsAsciiDigit(c)) return false;
        v = v * 10 + (c - '0');
    }
    // The outputs change only after all n digits have passed, so a failed read leaves pos and out
    // as they were.
    pos += n;
    out = v;
    return true;
}

bool Expect(std::string_view text, size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

std::string_view TrimAscii(std::string_view s) {
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!s.empty() && space(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && space(s.back()))
        s.remove_suffix(1);
    return s;
}

}  // namespace

TimeSpan TimeSpan::FromMilliseconds(double ms) {
    return SpanFrom(ms, TicksPerMillisecond);
}
TimeSpan TimeSpan::FromSeconds(double s) {
    return SpanFrom(s, TicksPerSecond);
}
TimeSpan TimeSpan::FromMinutes(double m) {
    return SpanFrom(m, TicksPerMinute);
}
TimeSpan TimeSpan::FromHours(double h) {
    return SpanFrom(h, TicksPerHour);
}
TimeSpan TimeSpan::FromDays(double d) {
    return SpanFrom(d, TicksPerDay);
}

bool DateTime::IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    // The year and month limits also keep the tick sum below within [0, MaxTicks], so it needs no
    // clamp.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999) {
        Debug::LogWarning(
            "DateTime: {}-{}-{} {}:{}:{}.{} is not a valid date-time; using 0001-01-01T00:00:00", year, month,
            day, hour, minute, second, millisecond);
        // ticks keeps its default of 0, which is MinValue.
        return;
    }
    const int64_t days = DaysFromCivil(year, month, day) + kDaysFrom0001To1970;
    // The tick constants are 64-bit, so each int factor is widened before it is multiplied.
    ticks = days * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
            second * TimeSpan::TicksPerSecond + millisecond * TimeSpan::TicksPerMillisecond;
}

DateTime DateTime::FromUnixSeconds(double seconds) {
    if (std::isnan(seconds)) return MinValue();
    // Whole seconds and the fraction apart, so the fraction keeps its precision for present-day stamps.
    const double whole = std::floor(seconds);
    constexpr double kLimit = 4.0e11;  // seconds, beyond the representable range on both sides
    if (whole >= kLimit) return MaxValue();
    if (whole <= -kLimit) return MinValue();
    // The floor keeps the fraction non-negative: -0.25 s splits into -1 and 0.75, giving
    // -10,000,000 + 7,500,000 = -2,500,000 ticks. The limits above keep the product within
    // int64_t.
    const int64_t t = static_cast<int64_t>(whole) * TimeSpan::TicksPerSecond +
                      std::llround((seconds - whole) * static_cast<double>(TimeSpan::TicksPerSecond));
    return FromTicks(UnixEpochTicks + t);
}

double DateTime::ToUnixSeconds() const {
    const int64_t t = ticks - UnixEpochTicks;
    // Quotient and remainder carry the same sign, so the sum is also right before 1970: -2,500,000
    // ticks gives 0 + -0.25.
    return static_cast<double>(t / TimeSpan::TicksPerSecond) +
           static_cast<double>(t % TimeSpan::TicksPerSecond) / TimeSpan::TicksPerSecond;
}

int DateTime::Year() const {
    return CivilOf(ticks).year;
}
int DateTime::Month() const {
    return CivilOf(ticks).month;
}
int DateTime::Day() const {
    return CivilOf(ticks).day;
}

int DateTime::DayOfYear() const {
    const int64_t days = ticks / TimeSpan::TicksPerDay - kDaysFrom0001To1970;
    // Counts the days since 1 January of the same year, then adds one so that 1 January is day 1.
    return static_cast<int>(days - DaysFromCivil(CivilFromDays(days).year, 1, 1)) + 1;
}

DateTime DateTime::operator+(TimeSpan span) const {
    // ticks is within [0, MaxTicks] and MaxTicks is far below INT64_MAX / 2, so clamping the span first
    // keeps the sum from overflowing.
    int64_t d = span.ticks;
    if (d > MaxTicks) d = MaxTicks;
    if (d < -MaxTicks) d = -MaxTicks;
    return FromTicks(ticks + d);
}

std::string DateTime::ToIsoString() const {
    const Civil c = CivilOf(ticks);
    std::string s = fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", c.year, c.month, c.day, Hour(),
                                Minute(), Second());
    int64_t frac = ticks % TimeSpan::TicksPerSecond;
    if (frac != 0) {
        int digits = 7;
        // Each dropped zero also narrows the field, which keeps the leading zeros: 500,000 ticks
        // ends as 5 with 2 digits, printed ".05". The loop ends because frac is not zero.
        while (frac % 10 == 0) {
            frac /= 10;
            --digits;
        }
        s += fmt::format(".{:0{}}", frac, digits);
    }
    return s;
}

std::optional<DateTime> DateTime::ParseIso(std::string_view text) {
    text = TrimAscii(text);
    size_t pos = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!ReadDigits(text, pos, 4, year) || !Expect(text, pos, '-') || !ReadDigits(text, pos, 2, month) ||
        !Expect(text, pos, '-') || !ReadDigits(text, pos, 2, day))
        return std::nullopt;
    // Four digits cap the year at 9999, so only the lower bound needs a check.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) return std::nullopt;

    int64_t fracTicks = 0;
    // The time part is optional; any other character here goes on to the zone check, so a bare
    // date may carry a zone too.
    if (pos < text.size() && (text[pos] == 'T' || text[pos] == 't' || text[pos] == ' ')) {
        ++pos;
        if (!ReadDigits(text, pos, 2, hour) || !Expect(text, pos, ':') || !ReadDigits(text, pos, 2, minute))
            return std::nullopt;
        if (pos < text.size() && text[pos] == ':') {
            ++pos;
            if (!ReadDigits(text, pos, 2, second)) return std::nullopt;
            if (pos < text.size() && (text[pos] == '.' || text[pos] == ',')) {
                ++pos;
                int digits = 0;
                while (pos < text.size() && IsAsciiDigit(text[pos])) {
                    // Later digits are counted and skipped but not added, so a long fraction
                    // cannot overflow fracTicks.
                    if (digits < 7) fracTicks = fracTicks * 10 + (text[pos] - '0');
                    ++digits;
                    ++pos;
                }
                if (digits == 0) return std::nullopt;
                // Scales a short fraction up to ticks: ".5" reads as 5 and becomes 5,000,000.
                for (int i = digits; i < 7; ++i)
                    fracTicks *= 10;
            }
        }
        // Checked after the optional seconds, so it covers both forms; hour 24 and second 60 are
        // refused.
        if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
    }

    int64_t offsetTicks = 0;
    if (pos < text.size()) {
        const char z = text[pos];
        if (z == 'Z' || z == 'z') {
            ++pos;
        } else if (z == '+' || z == '-') {
            ++pos;
            int oh = 0, om = 0;
            if (!ReadDigits(text, pos, 2, oh)) return std::nullopt;
            // Minutes may follow with or without a colon; "+05" ends here and leaves om at 0.
            if (pos < text.size() && text[pos] == ':') {
                ++pos;
                if (!ReadDigits(text, pos, 2, om)) return std::nullopt;
            } else if (pos < text.size() && !ReadDigits(text, pos, 2, om)) {
                return std::nullopt;
            }
            if (oh > 23 || om > 59) return std::nullopt;
            offsetTicks = (z == '+' ? 1 : -1) * (oh * TimeSpan::TicksPerHour + om * TimeSpan::TicksPerMinute);
        }
    }
    // Leftover characters make the whole text invalid, which also catches an unknown zone letter.
    if (pos != text.size()) return std::nullopt;

    const int64_t days = DaysFromCivil(year, month, day) + kDaysFrom0001To1970;
    const int64_t local = days * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
                          minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond + fracTicks;
    // 12:00 with "+02:00" becomes 10:00 UTC.
    const int64_t utc = local - offsetTicks;
    // An offset can push a valid local time out of range, as 0001-01-01T00:00+01:00 does. That is
    // refused here, because FromTicks would silently clamp it.
    if (utc < 0 || utc > MaxTicks) return std::nullopt;
    return FromTicks(utc);
}
