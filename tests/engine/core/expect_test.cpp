// Expectation checks: the game logs a mistake once per place and carries on; the test engine fails the test
// unless the test declared the mistake.
#include "engine/base/Expect.h"
#include "engine/base/Log.h"
#include "tests/support/HeadlessEngine.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

// Runs one shared check, CheckPositive, under two handlers. With an empty handler set, the first
// failure at a place is logged and later ones there are silent. Under a HeadlessEngine each
// failure is logged, and the test fails when a mistake was not declared or when a declared one
// never happens.
bool CheckPositive(int v) {
    return static_cast<bool>(Expect(v > 0, "value {} is not positive", v));
}

TEST(Expect, TheGameLogsEachPlaceOnceAndGetsTheOutcome) {
    // SetHandler returns the handler it replaces; it is kept so the last line can put it back.
    const Expectations::Handler test = Expectations::SetHandler({});  // the game's handler
    LogCapture log;
    EXPECT_TRUE(CheckPositive(3));
    EXPECT_EQ(log.records().size(), 0u) << "a check that holds says nothing";
    EXPECT_FALSE(CheckPositive(-1));
    // Same place, other value: only -1 reaches the log, so the count below stays 1.
    EXPECT_FALSE(CheckPositive(-2));
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "value -1 is not positive"));
    Expectations::SetHandler(test);
}

TEST(Expect, TheTestEngineFailsAnUndeclaredMistake) {
    EXPECT_NONFATAL_FAILURE(
        {
            HeadlessEngine game({.persistent = false});
            CheckPositive(-5);
        },
        "value -5 is not positive");
}

TEST(Expect, ADeclaredMistakePassesAndMustHappen) {
    {
        HeadlessEngine game({.persistent = false});
        game.ExpectMistake("not positive");
        EXPECT_FALSE(CheckPositive(0));
        EXPECT_FALSE(CheckPositive(0));
        EXPECT_EQ(game.log().Count(LogLevel::Error), 2) << "tests see every line";
    }
    EXPECT_NONFATAL_FAILURE(
        {
            HeadlessEngine game({.persistent = false, .expectedMistakes = {"not positive"}});
            CheckPositive(1);
        },
        "never happened");
}

}  // namespace
