// Calendar arithmetic of DateTime: civil dates across leap years, day boundaries, ISO text, the range ends.
#include "engine/base/DateTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/base/Log.h"

namespace {

// Table-driven checks compare DateTime values with ISO text, calendar parts, tick counts and Unix
// seconds whose results are known in advance. Many tests turn text into a DateTime, apply one
// operation and turn the result back into text, so parsing and formatting have to agree for them
// to pass. Values outside years 1 to 9999 are clamped by arithmetic and conversions but refused by
// the parser. Invalid parts given to the constructor yield the minimum value and a warning.
DateTime Iso(const char* text) {
    std::optional<DateTime> d = DateTime::ParseIso(text);
    EXPECT_TRUE(d.has_value()) << text;
    // The expectation above does not stop the test, so a value is still needed here; a gtest
    // ASSERT cannot be used in a function that returns one.
    return d.value_or(DateTime::MinValue());
}

// One instant written three ways: as calendar parts, as ISO text and as a day number within its
// year. The tests require all of them to agree.
struct CivilCase {
    int year, month, day, hour, minute, second, millisecond;
    const char* iso;
    int dayOfYear;
};

TEST(DateTime, CivilDatesRoundTripThroughTicksAndText) {
    // March 1, 1900 and February 29, 2000 are both day 60 (31 + 29), which shows where the leap
    // day is counted. In the text, trailing zeros of the fraction are dropped: 90 ms prints as
    // .09, and a whole second prints no fraction.
    const CivilCase cases[] = {
        {1, 1, 1, 0, 0, 0, 0, "0001-01-01T00:00:00", 1},
        {1970, 1, 1, 0, 0, 0, 0, "1970-01-01T00:00:00", 1},
        {1900, 2, 28, 23, 59, 59, 999, "1900-02-28T23:59:59.999", 59},
        {1900, 3, 1, 0, 0, 0, 0, "1900-03-01T00:00:00", 60},    // 1900 is not leap (century rule)
        {2000, 2, 29, 12, 0, 0, 0, "2000-02-29T12:00:00", 60},  // 2000 is (400 rule)
        {2023, 12, 31, 6, 7, 8, 90, "2023-12-31T06:07:08.09", 365},
        {2024, 12, 31, 0, 0, 1, 0, "2024-12-31T00:00:01", 366},
        {2024, 2, 29, 12, 45, 9, 250, "2024-02-29T12:45:09.25", 60},
        {9999, 12, 31, 23, 59, 59, 999, "9999-12-31T23:59:59.999", 365},
    };
    for (const CivilCase& c : cases) {
        SCOPED_TRACE(c.iso);
        const DateTime d(c.year, c.month, c.day, c.hour, c.minute, c.second, c.millisecond);
        EXPECT_EQ(d.Year(), c.year);
        EXPECT_EQ(d.Month(), c.month);
        EXPECT_EQ(d.Day(), c.day);
        EXPECT_EQ(d.Hour(), c.hour);
        EXPECT_EQ(d.Minute(), c.minute);
        EXPECT_EQ(d.Second(), c.second);
        EXPECT_EQ(d.Millisecond(), c.millisecond);
        EXPECT_EQ(d.DayOfYear(), c.dayOfYear);
        EXPECT_EQ(d.ToIsoString(), c.iso);
        // Parsing and ticks must both lead back to the identical value, so neither form may lose
        // precision.
        EXPECT_EQ(DateTime::ParseIso(c.iso), d);
        EXPECT_EQ(d.Date(), DateTime(c.year, c.month, c.day));
        EXPECT_EQ(DateTime::FromTicks(d.ticks), d);
    }
}

TEST(DateTime, RangeEndsAndUnixEpoch) {
    EXPECT_EQ(DateTime::MinValue().ticks, 0);
    EXPECT_EQ(DateTime{}, DateTime::MinValue());
    // A tick is 100 ns, seven decimal digits, and the maximum is one tick before year 10000.
    EXPECT_EQ(DateTime::MaxValue().ToIsoString(), "9999-12-31T23:59:59.9999999");
    EXPECT_EQ(DateTime::UnixEpoch(), DateTime(1970, 1, 1));
    EXPECT_EQ(DateTime::UnixEpoch().ToUnixSeconds(), 0.0);
    // The epoch lies 719162 days after the first day of year 1, and 719162 * 86400 = 62135596800
    // seconds.
    EXPECT_EQ(DateTime::MinValue().ToUnixSeconds(), -62135596800.0);
    EXPECT_EQ(DateTime(2000, 1, 1).ToUnixSeconds(), 946684800.0);

    // The fraction .25 is exact in binary, so the seconds can be compared with == after the round
    // trip.
    const DateTime stamp = DateTime::FromUnixSeconds(1709210709.25);
    EXPECT_EQ(stamp.ToIsoString(), "2024-02-29T12:45:09.25");
    EXPECT_EQ(stamp.ToUnixSeconds(), 1709210709.25);
    // Times before the epoch must count backward from it, not round toward zero.
    EXPECT_EQ(DateTime::FromUnixSeconds(-0.5).ToIsoString(), "1969-12-31T23:59:59.5");

    // NaN has no place in the range and gives the minimum; values that are too large or too small
    // clamp to the nearer end.
    EXPECT_EQ(DateTime::FromUnixSeconds(std::nan("")), DateTime::MinValue());
    EXPECT_EQ(DateTime::FromUnixSeconds(1e300), DateTime::MaxValue());
    EXPECT_EQ(DateTime::FromUnixSeconds(-1e300), DateTime::MinValue());
    EXPECT_EQ(DateTime::FromTicks(-5), DateTime::MinValue());
    EXPECT_EQ(DateTime::FromTicks(std::numeric_limits<int64_t>::max()), DateTime::MaxValue());
}

// The lambdas in the table capture nothing, so they convert to plain function pointers.
struct AddCase {
    const char* start;
    DateTime (*op)(DateTime);
    const char* expected;
};

TEST(DateTime, AdditionCrossesDayMonthAndYearBoundaries) {
    // Fractions of a unit count. From 10:20, -620.5 minutes is 10 h 20 min back to midnight and 30
    // s more, giving 23:59:30 the day before. Adding NaN changes nothing, and results past either
    // end of the range clamp to that end.
    const AddCase cases[] = {
        {"2024-02-28T23:00:00", [](DateTime d) { return d.AddHours(1); }, "2024-02-29T00:00:00"},
        {"2023-02-28T23:00:00", [](DateTime d) { return d.AddHours(1); }, "2023-03-01T00:00:00"},
        {"2024-12-31T23:59:59.5", [](DateTime d) { return d.AddSeconds(0.5); }, "2025-01-01T00:00:00"},
        {"2000-03-01T00:00:00", [](DateTime d) { return d.AddDays(-1); }, "2000-02-29T00:00:00"},
        {"1900-03-01T00:00:00", [](DateTime d) { return d.AddDays(-1); }, "1900-02-28T00:00:00"},
        {"2023-03-01T00:00:00", [](DateTime d) { return d.AddDays(366); }, "2024-03-01T00:00:00"},
        {"2024-06-15T10:20:00", [](DateTime d) { return d.AddMinutes(-620.5); }, "2024-06-14T23:59:30"},
        {"2024-06-15T10:20:00", [](DateTime d) { return d.AddDays(0.25); }, "2024-06-15T16:20:00"},
        {"2024-06-15T10:20:00", [](DateTime d) { return d.AddMilliseconds(1.5); },
         "2024-06-15T10:20:00.0015"},
        {"2024-06-15T10:20:00", [](DateTime d) { return d.AddHours(std::nan("")); }, "2024-06-15T10:20:00"},
        {"0001-01-01T00:00:01", [](DateTime d) { return d.AddSeconds(-5); }, "0001-01-01T00:00:00"},
        {"9999-12-31T00:00:00", [](DateTime d) { return d.AddDays(2); }, "9999-12-31T23:59:59.9999999"},
        {"2024-06-15T10:20:00", [](DateTime d) { return d.AddDays(1e30); }, "9999-12-31T23:59:59.9999999"},
        {"2024-06-15T10:20:00", [](DateTime d) { return d - TimeSpan::FromHours(10.5); },
         "2024-06-14T23:50:00"},
    };
    for (const AddCase& c : cases) {
        SCOPED_TRACE(c.start);
        EXPECT_EQ(c.op(Iso(c.start)).ToIsoString(), c.expected);
    }
}

TEST(DateTime, DifferencesAndComparisons) {
    const DateTime feb = Iso("2024-02-01T00:00:00");
    const DateTime mar = Iso("2024-03-01T00:00:00");
    // February 2024 has its leap day, so the months are 29 days apart; the same months of 2023 are
    // 28 apart.
    EXPECT_EQ((mar - feb).TotalDays(), 29.0);
    EXPECT_EQ((Iso("2023-03-01T00:00:00") - Iso("2023-02-01T00:00:00")).TotalDays(), 28.0);
    // Subtracting the later date from the earlier one gives a negative span.
    EXPECT_EQ((feb - mar).TotalHours(), -29.0 * 24);
    EXPECT_EQ((Iso("2024-01-01T00:00:01.5") - Iso("2024-01-01T00:00:00")).TotalMilliseconds(), 1500.0);
    EXPECT_EQ((Iso("2024-01-01T00:10:00") - Iso("2024-01-01T00:00:00")).TotalSeconds(), 600.0);
    EXPECT_EQ(feb + (mar - feb), mar);
    EXPECT_LT(feb, mar);
    EXPECT_GT(mar.AddSeconds(-1), feb);
    EXPECT_EQ(Iso("2024-02-29T17:30:00").TimeOfDay().TotalHours(), 17.5);
}

TEST(DateTime, ParseIsoAcceptsZonesAndFractions) {
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"2024-02-29", "2024-02-29T00:00:00"},
        {"2024-02-29T08:05", "2024-02-29T08:05:00"},
        {"2024-02-29 08:05:03", "2024-02-29T08:05:03"},
        {"2024-02-29T08:05:03Z", "2024-02-29T08:05:03"},
        {"  2024-02-29t08:05:03z\n", "2024-02-29T08:05:03"},
        {"2024-02-29T08:05:03.1234567", "2024-02-29T08:05:03.1234567"},
        {"2024-02-29T08:05:03.123456789", "2024-02-29T08:05:03.1234567"},  // past 7 digits dropped
        {"2024-02-29T08:05:03,5", "2024-02-29T08:05:03.5"},
        {"2024-01-01T01:30:00+02:00", "2023-12-31T23:30:00"},
        {"2024-12-31T22:00:00-0230", "2025-01-01T00:30:00"},
        {"2024-12-31T22:00:00-03", "2025-01-01T01:00:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<DateTime> d = DateTime::ParseIso(c.text);
        // This must be an ASSERT, since the next line dereferences the optional.
        ASSERT_TRUE(d.has_value());
        EXPECT_EQ(d->ToIsoString(), c.expected);
    }
}

TEST(DateTime, ParseIsoRejectsMalformedText) {
    // Fields need their full width, and an hour needs its minutes. Hour 24 and second 60 are
    // refused, so there are no leap seconds. The last two entries are well formed, but applying
    // their offset leaves the range.
    const char* bad[] = {
        "",
        "garbage",
        "2024-02-30",
        "2023-02-29",
        "1900-02-29",
        "2024-13-01",
        "2024-00-10",
        "0000-01-01",
        "2024-1-01",
        "2024-01-01T10",
        "2024-01-01T24:00:00",
        "2024-01-01T10:60",
        "2024-01-01T10:00:60",
        "2024-01-01T10:00:00.",
        "2024-01-01T10:00:00+25:00",
        "2024-01-01T10:00:00+05:",
        "2024-01-01T10:00:00 Z",
        "2024-01-01Tx",
        "0001-01-01T00:00:00+01:00",  // before the first representable instant
        "9999-12-31T23:00:00-01:00",  // after the last
    };
    for (const char* text : bad)
        EXPECT_FALSE(DateTime::ParseIso(text).has_value()) << text;
}

TEST(DateTime, InvalidPartsGiveMinValueWithAWarning) {
    LogCapture log;
    EXPECT_EQ(DateTime(2023, 2, 29), DateTime::MinValue());
    EXPECT_EQ(DateTime(2024, 4, 31), DateTime::MinValue());
    EXPECT_EQ(DateTime(2024, 1, 1, 24), DateTime::MinValue());
    EXPECT_EQ(DateTime(0, 1, 1), DateTime::MinValue());
    EXPECT_EQ(DateTime(2024, 1, 1, 0, 0, 0, 1000), DateTime::MinValue());
    // One warning for each of the five bad dates above.
    EXPECT_EQ(log.Count(LogLevel::Warning), 5);
    // The message shows the parts as they were passed, without zero padding.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "2023-2-29"));
}

TEST(DateTime, CalendarHelpers) {
    EXPECT_TRUE(DateTime::IsLeapYear(2024));
    EXPECT_TRUE(DateTime::IsLeapYear(2000));
    EXPECT_FALSE(DateTime::IsLeapYear(1900));
    EXPECT_FALSE(DateTime::IsLeapYear(2023));
    EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
    // 2100 divides by 100 but not by 400, so it is not a leap year.
    EXPECT_EQ(DateTime::DaysInMonth(2100, 2), 28);
    EXPECT_EQ(DateTime::DaysInMonth(2024, 4), 30);
    // A month outside 1 to 12 has no days.
    EXPECT_EQ(DateTime::DaysInMonth(2024, 13), 0);
}

}  // namespace
