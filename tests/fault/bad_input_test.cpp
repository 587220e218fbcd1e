// Bad command lines, a settings file that cannot be used among them, end with status 2, a message naming
// the fault and nothing written to the data folder.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/fault/RecessProcess.h"

namespace fs = std::filesystem;

namespace {

// A default-made directory_iterator is the end, so equality means no entries. The is_directory
// test comes first because iterating a missing folder would throw.
bool IsEmptyFolder(const fs::path& dir) {
    return fs::is_directory(dir) && fs::directory_iterator(dir) == fs::directory_iterator();
}

// Each case runs twice, once with the data folder given as an option and once through the
// environment, since either way could lead to a write before the arguments are rejected.
TEST(BadInput, ABadCommandLineEndsWithStatus2AndWritesNothing) {
    struct Case {
        std::vector<std::string> args;
        const char* mentions;
    };
    // The settings files live apart from the data folders, so they cannot upset the checks that
    // those stay absent or empty.
    TempDir files;
    const std::string broken = (files.path() / "broken-settings.json").string();
    // The JSON breaks off after a comma. The stream is a temporary, so the file is flushed and
    // closed at the end of this statement, before a child process reads it. Its "fillRate" is the
    // text searched for later in the error output.
    std::ofstream(broken) << R"({"ads": {"testAds": {"interstitial": {"fillRate": 0.5,)";
    const std::string list = (files.path() / "list-settings.json").string();
    // This one is valid JSON, but an array at the top, so it reaches a different message than the
    // broken file.
    std::ofstream(list) << R"([{"fillRate": 0.5}])";
    const Case cases[] = {
        {{"--settings", broken}, "broken-settings.json' is not valid JSON"},
        {{"--settings", list}, "list-settings.json' does not hold a JSON object"},
        {{"--frames", "nope"}, "nope"},
        {{"--levels", "3"}, "--autoplay"},
        {{"--autoplay", "--levels", "0"}, "--levels"},
        {{"--autoplay=sometimes"}, "sometimes"},
        {{"--seed", "-1"}, "-1"},
        {{"--settings", "/no/such/settings.json"}, "/no/such/settings.json"},
        {{"--remote-config", "/no/such/values.json"}, "/no/such/values.json"},
        {{"--scene", "beach"}, "beach"},
        {{"--autoplay", "--bogus"}, "--bogus"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front() + (c.args.size() > 1 ? " " + c.args[1] : ""));
        // The folder named on the command line, before the bad option, is not even created; one named by
        // the environment stays empty.
        TempDir work;
        const fs::path named = work.path() / "named";
        const fs::path fromEnvironment = work.path() / "environment";
        // Unlike `named`, this folder exists beforehand, so the check on it is for emptiness
        // rather than absence.
        fs::create_directory(fromEnvironment);
        // The case's own arguments go last, so the folder option has already been given when the
        // bad one comes up.
        std::vector<std::string> withFolder = {"--headless", "--data-dir", named.string()};
        withFolder.insert(withFolder.end(), c.args.begin(), c.args.end());
        std::vector<std::string> headless = {"--headless"};
        headless.insert(headless.end(), c.args.begin(), c.args.end());
        for (const Launch& launch : {Launch{withFolder, {}, {}},
                                     Launch{headless, {{"RECESS_DATA_DIR", fromEnvironment.string()}}, {}}}) {
            const ProcessEnd end = RunRecess(launch);
            EXPECT_EQ(end.Describe(), "status 2") << end.err;
            EXPECT_NE(end.err.find(c.mentions), std::string::npos) << end.err;
            EXPECT_EQ(end.err.find("fillRate"), std::string::npos) << "no text of a settings file is shown";
            EXPECT_NE(end.err.find("recess --help"), std::string::npos) << end.err;
            // Standard output must stay empty; the message belongs on standard error.
            EXPECT_EQ(end.out, "");
        }
        EXPECT_FALSE(fs::exists(named));
        EXPECT_TRUE(IsEmptyFolder(fromEnvironment));
    }
}

}  // namespace
