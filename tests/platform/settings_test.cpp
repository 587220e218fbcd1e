// Settings: defaults from the assets, overlays merged member by member, bad files skipped, values never
// logged.
#include "platform/Settings.h"
#include "tests/support/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// Returns the path as the text that Settings::Load takes. The temporary stream is closed before
// the return, so a load sees the whole file.
std::string WriteFile(const std::filesystem::path& dir, const std::string& name, const std::string& text) {
    const auto path = dir / name;
    std::ofstream(path) << text;
    return path.string();
}

// Searches the records of every level, so a value that slipped into an information line is found
// as well as one in an error.
bool AnyLineContains(const LogCapture& log, const std::string& text) {
    for (const auto& r : log.records())
        if (r.text.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace

TEST(Settings, DefaultsComeFromTheAssetsAndOnlyTheFileNameIsLogged) {
    HeadlessEngine game;
    const Settings& s = Settings::Current();
    EXPECT_EQ(s.GetString("remoteConfig", "source", "?"), "");
    EXPECT_EQ(s.appId(), "com.recess.rounds");
    EXPECT_DOUBLE_EQ(s.remoteConfigTimeoutSeconds(), 5.0);
    EXPECT_TRUE(s.Section("ads").contains("testAds"));
    EXPECT_TRUE(game.log().Contains(LogLevel::Info, "Settings: read settings/default.json"));
    EXPECT_FALSE(AnyLineContains(game.log(), "play.google.com"));
}

TEST(Settings, AnOverlayReplacesLeavesAndKeepsTheirSiblings) {
    HeadlessEngine game;
    // Each section tests a different part of the merge: one member of a section, a number beyond
    // its limit, and a section of its own.
    const auto file = WriteFile(game.dataDir(), "mine.json", R"({
        "attribution": {"devKey": "k-123"},
        "remoteConfig": {"source": "http://127.0.0.1:1/values", "timeoutSeconds": 99},
        "extra": {"x": 1}
    })");
    EXPECT_TRUE(Settings::Load(file));
    const Settings& s = Settings::Current();
    EXPECT_EQ(s.attributionDevKey(), "k-123");
    // Had the overlay replaced the whole section, this member would be gone and the fallback -1
    // would come back.
    EXPECT_DOUBLE_EQ(s.GetDouble("attribution", "conversionDelaySeconds", -1), 0.5);  // sibling kept
    EXPECT_EQ(s.remoteConfigSource(), "http://127.0.0.1:1/values");
    // The overlay asks for 99 seconds, but the getter returns no more than 30.
    EXPECT_DOUBLE_EQ(s.remoteConfigTimeoutSeconds(), 30.0);  // clamped
    // The fallback 0 would appear if the overlay's section had been dropped.
    EXPECT_EQ(s.Section("extra").value("x", 0), 1);
    EXPECT_TRUE(game.log().Contains(LogLevel::Info, "Settings: read " + file));
    EXPECT_FALSE(AnyLineContains(game.log(), "k-123"));
}

TEST(Settings, ABadOverlayIsNamedInOneErrorAndTheDefaultsStay) {
    struct Case {
        const char* name;
        const char* text;  // nullptr: the file does not exist
    };
    // Deep enough to overflow the stack wherever a parsed value is copied or printed.
    const std::string deep = "{\"attribution\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
    // The marker text sits where a parser might quote it: in a string that ends too early, as a
    // bare word, and beside a raw control character. The array is valid JSON with the wrong root.
    // The quoted row also imitates the parser's own "; expected" clause, to mislead a simple
    // search for it.
    const Case cases[] = {
        {"broken.json", R"({"attribution": {"devKey": "SECRET-KEY-42, "x": 1}})"},
        {"bare.json", R"({"attribution": {"devKey": SECRET-KEY-42}})"},
        {"array.json", R"(["SECRET-KEY-42"])"},
        {"quoted.json", "{\"attribution\": {\"devKey\": \"; expected SECRET-KEY-42\x01\"}}"},
        {"deep.json", deep.c_str()},
        {"missing.json", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessEngine game;
        const std::string file =
            c.text ? WriteFile(game.dataDir(), c.name, c.text) : (game.dataDir() / c.name).string();
        // Drops the lines logged while the engine started, so the count below covers this load
        // alone.
        game.log().Clear();
        EXPECT_FALSE(Settings::Load(file));
        EXPECT_EQ(Settings::Current().attributionDevKey(), "");
        EXPECT_EQ(game.log().Count(LogLevel::Error), 1);
        // The error must name the file, because its contents are kept out of the log.
        EXPECT_TRUE(game.log().Contains(LogLevel::Error, file));
        EXPECT_FALSE(AnyLineContains(game.log(), "SECRET"));
    }
}

TEST(Settings, ParserMessagesLoseTheQuotedText) {
    // The cut starts at "; last read:" and covers the quoted text. In the first row the closing ";
    // expected '}'" is kept; in the second nothing follows the quote, so the message ends at
    // "invalid literal". The overflow message has no such clause and loses "parsing '1e999'"
    // instead, while a message without quoted text passes unchanged.
    const std::pair<std::string, std::string> cases[] = {
        {"parse error at line 1, column 25: syntax error while parsing object - invalid literal; last read: "
         "'\"SECRET, \"x'; expected '}'",
         "parse error at line 1, column 25: syntax error while parsing object - invalid literal; expected "
         "'}'"},
        {"parse error at line 1, column 12: syntax error - invalid literal; last read: '\"devKey\": S'",
         "parse error at line 1, column 12: syntax error - invalid literal"},
        // The quoted text itself says "; expected": only the parser's own final clause survives.
        {"parse error at line 1, column 40: syntax error while parsing object key - invalid literal; "
         "last read: '\"a; expected SECRET\":{'; expected string literal",
         "parse error at line 1, column 40: syntax error while parsing object key - invalid literal; "
         "expected string literal"},
        {"parse error at line 1, column 30: syntax error while parsing value - invalid string: control "
         "character U+0001 (SOH) must be escaped to \\u0001; last read: '\"; expected SECRET<U+0001>'",
         "parse error at line 1, column 30: syntax error while parsing value - invalid string: control "
         "character U+0001 (SOH) must be escaped to \\u0001"},
        {"[json.exception.out_of_range.406] number overflow parsing '1e999'",
         "[json.exception.out_of_range.406] number overflow"},
        {"cannot open file", "cannot open file"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(Settings::RedactParserMessage(in), out);
}

TEST(Settings, TheCommandLineRemoteSourceWinsAndANewEngineStartsFromTheDefaults) {
    {
        // The inner scope ends this engine before the next one is created.
        HeadlessEngine game;
        Settings::SetRemoteConfigSource("/tmp/values.json");
        EXPECT_EQ(Settings::Current().remoteConfigSource(), "/tmp/values.json");
    }
    // Settings are reached through static calls, so without a reset by the new engine the path set
    // above would still be there.
    HeadlessEngine game;
    EXPECT_EQ(Settings::Current().remoteConfigSource(), "");
}
