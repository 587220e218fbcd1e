// The command line: good options parse, and every bad one is refused with a message.
#include "app/lib/CommandLine.h"

#include <gtest/gtest.h>

TEST(CommandLine, GoodOptionsParse) {
    // The data folder does not have to exist yet; a path that names an ordinary file is refused in
    // the test below.
    ParseOutcome r =
        ParseCommandLine({"--headless", "--seed", "42", "--frames", "120", "--autoplay=bad", "--levels", "3",
                          "--data-dir", "/tmp/nowhere-yet", "--screenshot", "shot.png"});
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_TRUE(r.options.seedGiven);
    EXPECT_EQ(r.options.seed, 42u);
    // The fallback differs from the expected value, so an option that was never set fails the
    // comparison and an empty optional is not read.
    EXPECT_EQ(r.options.frames.value_or(0), 120);
    EXPECT_EQ(r.options.autoplay, AutoplayMode::Bad);
    EXPECT_EQ(r.options.levels.value_or(0), 3);
    EXPECT_EQ(r.options.screenshot.value_or(""), "shot.png");
    // Without a value the option means good play.
    EXPECT_EQ(ParseCommandLine({"--autoplay"}).options.autoplay, AutoplayMode::Good);
    EXPECT_EQ(ParseCommandLine({"--remote-config", "http://127.0.0.1:8080/values.json"}).error, "");
    EXPECT_EQ(ParseCommandLine({"--scene", "crowd"}).options.scene.value_or(""), "crowd");
    EXPECT_EQ(ParseCommandLine({"--drawn-hz", "120"}).options.drawnHz.value_or(0), 120);
    // Pauses come sorted by moment, whatever order they were given in.
    const auto pauses = ParseCommandLine({"--headless", "--pause-at", "90:5,30.5:12"}).options.pauses;
    EXPECT_EQ(pauses, (std::vector<std::pair<double, double>>{{30.5, 12}, {90, 5}}));
}

TEST(CommandLine, BadOptionsAreRefusedWithAReason) {
    struct Case {
        std::vector<std::string> args;
        const char* mentions;
    };
    // Some rows are well formed but lack a partner: --levels needs --autoplay, --pause-at needs
    // --headless and --revive-accept needs bad play. Others break a limit, such as 101 for
    // --revive-accept or 10 for --drawn-hz. A trailing comma spoils the whole pause list, even
    // though its first entry is good.
    const Case cases[] = {
        {{"--bogus"}, "--bogus"},
        {{"--seed"}, "--seed"},
        {{"--seed", "-4"}, "-4"},
        {{"--seed", "12abc"}, "12abc"},
        {{"--frames", "0"}, "--frames"},
        {{"--frames", "ten"}, "ten"},
        {{"--autoplay=sometimes"}, "sometimes"},
        {{"--levels", "2"}, "--autoplay"},
        {{"--settings", "/no/such/settings.json"}, "/no/such/settings.json"},
        {{"--remote-config", "/no/such/values.json"}, "/no/such/values.json"},
        {{"--data-dir", "/etc/hostname"}, "not a folder"},
        {{"--screenshot"}, "--screenshot"},
        {{"--scene", "beach"}, "beach"},
        {{"--drawn-hz", "10"}, "15 to 480"},
        {{"--drawn-hz", "60.5"}, "60.5"},
        {{"--drawn-hz"}, "--drawn-hz"},
        {{"--ad-log"}, "--ad-log"},
        {{"--headless", "--pause-at", "30"}, "'30'"},
        {{"--headless", "--autoplay=bad", "--revive-accept", "101"}, "'101'"},
        {{"--headless", "--autoplay", "--revive-accept", "50"}, "only makes sense with --autoplay=bad"},
        {{"--headless", "--pause-at", "30:5,"}, "'30:5,'"},
        {{"--headless", "--pause-at", "-1:5"}, "'-1:5'"},
        {{"--headless", "--pause-at", "30:99999999"}, "'30:99999999'"},
        {{"--pause-at", "30:5"}, "--headless"},
    };
    for (const Case& c : cases) {
        ParseOutcome r = ParseCommandLine(c.args);
        SCOPED_TRACE(c.args.front());
        // An accepted command line leaves the error empty, so this one search fails both when a
        // bad option gets through and when the message does not name what was wrong.
        EXPECT_NE(r.error.find(c.mentions), std::string::npos) << r.error;
    }
}
