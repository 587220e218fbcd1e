// The level clock and its text: rounded down in every format, and the clock's run-out, stop, revive and
// added seconds.
#include "games/common/LevelClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

// Feeds LevelClock and FormatClock hand-picked times, with no engine or scene, and checks the
// numbers a player would see. Tick takes time off and returns true just on the frame the clock
// runs out; CountDown adds a playing flag and stops the clock by itself. The longer tests carry
// one clock through many steps, so each expectation depends on the calls before it. The text
// rounds down, whereas the whole-second countdown rounds up.
TEST(LevelClock, TheTextIsRoundedDownSoItNeverShowsMoreTimeThanIsLeft) {
    struct Case {
        float remaining;
        const char* hundredths;  // ClockFormat::SecondsHundredths
        const char* seconds;     // ClockFormat::Seconds
        const char* minutes;     // ClockFormat::MinutesSeconds
    };
    const float inf = std::numeric_limits<float>::infinity();
    // Rounding to nearest would turn 9.999 into 10:00 instead of 09:99. The float 44.05f lies
    // slightly below 44.05 and must still show 05. Huge times are capped at 999999 s, which is
    // 16666 min 39 s, while infinities and NaN show zero.
    const Case cases[] = {
        {45, "45:00", "45", "00:45"},
        {44.05f, "44:05", "44", "00:44"},
        {9.5f, "09:50", "9", "00:09"},
        {9.999f, "09:99", "9", "00:09"},
        {0.99f, "00:99", "0", "00:00"},
        {0.004f, "00:00", "0", "00:00"},
        {0, "00:00", "0", "00:00"},
        {-3, "00:00", "0", "00:00"},
        {125.5f, "125:50", "125", "02:05"},
        {75.5f, "75:50", "75", "01:15"},
        {59.999f, "59:99", "59", "00:59"},
        {60, "60:00", "60", "01:00"},
        {600, "600:00", "600", "10:00"},
        {std::nanf(""), "00:00", "0", "00:00"},
        {-inf, "00:00", "0", "00:00"},
        {inf, "00:00", "0", "00:00"},
        {1e9f, "999999:99", "999999", "16666:39"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remaining);
        // The longest text, 999999:99, needs 10 characters with its terminator.
        char text[16];
        // The return value is the length of the text without its terminator.
        EXPECT_EQ(FormatClock(c.remaining, ClockFormat::SecondsHundredths, text),
                  static_cast<int>(std::strlen(c.hundredths)));
        EXPECT_STREQ(text, c.hundredths);
        EXPECT_EQ(FormatClock(c.remaining, ClockFormat::Seconds, text),
                  static_cast<int>(std::strlen(c.seconds)));
        EXPECT_STREQ(text, c.seconds);
        EXPECT_EQ(FormatClock(c.remaining, ClockFormat::MinutesSeconds, text),
                  static_cast<int>(std::strlen(c.minutes)));
        EXPECT_STREQ(text, c.minutes);
    }
}

TEST(LevelClock, RunsOutOnceStopsAndARevivedOrTopUpClockRunsOn) {
    LevelClock clock(1);
    EXPECT_FALSE(clock.Tick(0.6f));
    EXPECT_TRUE(clock.Tick(0.6f)) << "the frame it runs out";
    EXPECT_FALSE(clock.Tick(0.6f)) << "only once";
    EXPECT_TRUE(clock.runOut());
    // The second frame counts in full, 0.6 + 0.6 = 1.2, although the clock held only 1 s; the
    // third adds nothing.
    EXPECT_FLOAT_EQ(clock.elapsed(), 1.2f) << "a run-out clock counts no further";

    clock.Revive(10);
    // The 0.2 s overshoot is forgotten: the clock holds 10, not 9.8.
    EXPECT_FLOAT_EQ(clock.remaining(), 10) << "a clock that ran out gets the extra seconds";
    EXPECT_FLOAT_EQ(clock.elapsed(), 1.2f) << "a revive does not reset the time played";
    clock.Stop();
    EXPECT_FALSE(clock.Tick(5));
    EXPECT_FLOAT_EQ(clock.remaining(), 10) << "a stopped clock holds";
    // With time left, Revive only sets the clock going again; the 10 s are not added to make 20.
    clock.Revive(10);
    EXPECT_FLOAT_EQ(clock.remaining(), 10) << "a clock with time left runs on from where it stopped";
    EXPECT_FALSE(clock.stopped());

    clock.Add(15);
    EXPECT_FLOAT_EQ(clock.remaining(), 25);
    EXPECT_TRUE(clock.Tick(30));
    clock.Add(10);
    // Tick(30) overran the 25 s by 5, and that debt is not taken from the added time, which would
    // leave 5.
    EXPECT_FLOAT_EQ(clock.remaining(), 10) << "added seconds count from zero once it ran out";
    EXPECT_FALSE(clock.Tick(9));

    clock.Reset(3);
    EXPECT_FLOAT_EQ(clock.remaining(), 3);
    EXPECT_FLOAT_EQ(clock.elapsed(), 0);
}

TEST(LevelClock, ACountdownShowsTheFullTimeUntilItsFirstSecondHasPassed) {
    struct Case {
        float total;
        int frames;  // of 1/60 s
        int shown;
    };
    // After 59 frames about 9.02 s are left and 10 is shown; after 60 the display must be 9, even
    // if summing 1/60 sixty times leaves a tiny remainder above 9.
    const Case cases[] = {
        {10, 0, 10},  {10, 1, 10},  {10, 59, 10}, {10, 60, 9}, {10, 61, 9},
        {10, 599, 1}, {10, 600, 0}, {0, 0, 0},    {-2, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.total << " s after " << c.frames << " frames");
        LevelClock clock(c.total);
        for (int i = 0; i < c.frames; ++i)
            clock.Tick(1.0f / 60);
        EXPECT_EQ(clock.countdownSeconds(), c.shown);
    }
}

TEST(LevelClock, ACountdownRunsOnlyWhilePlayingAndStopsWhenItRunsOut) {
    LevelClock unset;
    EXPECT_TRUE(unset.stopped()) << "a clock with no time on it waits for its start";
    EXPECT_FALSE(unset.CountDown(1, true));

    LevelClock clock(1);
    EXPECT_FALSE(clock.CountDown(0.5f, true));
    // The frame that stops the clock takes no time off, so 0.5 s remain.
    EXPECT_FALSE(clock.CountDown(0.5f, false)) << "a frame that is not played stops it";
    EXPECT_TRUE(clock.stopped());
    EXPECT_FLOAT_EQ(clock.remaining(), 0.5f);
    // Playing again is not enough to restart a stopped clock; it needs this call.
    clock.Resume();
    EXPECT_TRUE(clock.CountDown(0.6f, true)) << "the frame it runs out";
    EXPECT_TRUE(clock.stopped());
    EXPECT_FALSE(clock.CountDown(0.6f, true));

    // A clock given zero explicitly is running, unlike the default-built one above, so it still
    // reports its run-out once.
    LevelClock empty(0);
    EXPECT_TRUE(empty.CountDown(1.0f / 60, true)) << "started at zero, it runs out on its first frame";
}
