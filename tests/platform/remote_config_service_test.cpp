// Remote-configuration services: conversions, defaults versus fetched values, and the desktop sources.
#include "engine/core/Clock.h"
#include "platform/DesktopRemoteConfig.h"
#include "platform/PlatformServices.h"
#include "platform/ScriptedRemoteConfig.h"
#include "platform/Settings.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/ScriptedServices.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <tuple>

namespace {

/// One fetch through `service`, run until it ends; the end state, or nullopt when it never did.
std::optional<FetchTaskState> FetchAndWait(Engine& engine, RemoteConfigService& service) {
    // Stays empty until the callback runs, so a fetch that never ends can be told from one that
    // failed.
    std::optional<FetchTaskState> ended;
    service.Fetch(TimeSpan{0}, [&](FetchTaskState s) { ended = s; });
    // An HTTP answer comes through a real socket, so the wait is bounded by real time and not by a
    // number of frames.
    RunUntilRealtime(
        engine, [&] { return ended.has_value(); }, 15, "the fetch to end");
    return ended;
}

// Fetched values do not count until activation is done, so tests call this between the fetch and
// the reads. The callback's own result is ignored; the tests judge activation by the values they
// read afterwards.
void ActivateAndWait(Engine& engine, RemoteConfigService& service) {
    bool done = false;
    service.Activate([&](bool) { done = true; });
    RunUntilRealtime(
        engine, [&] { return done; }, 5, "activation");
}

}  // namespace

TEST(ConfigValue, ConvertsTextAndFallsBackToTheDefaultsConversion) {
    HeadlessEngine game;
    // The key and source are fixed because only the text and its default matter here.
    auto value = [](const char* text, const char* def) {
        return ConfigValue("key", text, ConfigValueSource::Remote, def);
    };
    // Letter case does not matter, and "on" and "0" are understood as well. Empty or unknown text
    // takes the default, and when the default cannot be converted either, the result is false.
    const std::tuple<const char*, const char*, bool> switches[] = {
        {"true", "false", true}, {"TRUE", "false", true}, {"on", "false", true}, {"0", "true", false},
        {"", "true", true},      {"maybe", "true", true}, {"maybe", "", false},
    };
    for (const auto& [text, def, expected] : switches)
        EXPECT_EQ(value(text, def).BooleanValue(), expected) << text << " / " << def;

    // Spaces and a zero fraction are accepted, so " 30.0 " gives 30. A real fraction is not
    // rounded: 2.5 takes the default 7, not 2 or 3. The last row is above 2147483647, so a 32-bit
    // conversion on the way would fail it.
    const std::tuple<const char*, const char*, int64_t> wholes[] = {
        {"45", "30", 45},  {" 30.0 ", "1", 30}, {"2.5", "7", 7},
        {"abc", "60", 60}, {"", "60", 60},      {"99999999999", "0", 99999999999},
    };
    for (const auto& [text, def, expected] : wholes)
        EXPECT_EQ(value(text, def).LongValue(), expected) << text << " / " << def;

    // Exponents are accepted, so 1e3 gives 1000. When neither the text nor its default is a
    // number, the result is 0.
    const std::tuple<const char*, const char*, double> numbers[] = {
        {"2.5", "0", 2.5},
        {"1e3", "0", 1000},
        {"abc", "0.5", 0.5},
        {"abc", "xyz", 0},
    };
    for (const auto& [text, def, expected] : numbers)
        EXPECT_DOUBLE_EQ(value(text, def).DoubleValue(), expected) << text << " / " << def;

    // Reading as text involves no conversion, so the value comes back unchanged.
    EXPECT_EQ(value("[2,3]", "").StringValue(), "[2,3]");
}

TEST(ConfigValue, AnUnconvertibleValueWarnsOnceNamingTheKeyButNotTheValue) {
    HeadlessEngine game;
    ConfigValue v("inter_ad_capping_time_user_organic", "SOON", ConfigValueSource::Remote, "45");
    EXPECT_EQ(v.LongValue(), 45);
    // One failed conversion gives one warning; the 45 above comes from the default text.
    EXPECT_EQ(game.log().Count(LogLevel::Warning), 1);
    EXPECT_TRUE(game.log().Contains(LogLevel::Warning, "inter_ad_capping_time_user_organic"));
    // Searched without a level, so the rejected value must not appear anywhere in the log.
    EXPECT_FALSE(game.log().Contains("SOON"));
    // The same unusable text is read with opposite defaults, which shows that the answer comes
    // from the default and is not simply false.
    EXPECT_FALSE(ConfigValue("open_ad_on_off", "maybe", ConfigValueSource::Remote, "false").BooleanValue());
    EXPECT_TRUE(ConfigValue("open_ad_on_off", "maybe", ConfigValueSource::Remote, "true").BooleanValue());
}

TEST(RemoteConfigService, AnswersActiveValuesThenDefaultsThenNothing) {
    HeadlessEngine game;
    ScriptedRemoteConfigService rc;
    // int64_t and std::string are spelled out so that the literals do not go in as int and const
    // char*.
    rc.SetDefaults({{"a", int64_t{30}}, {"b", true}, {"c", std::string("[]")}, {"d", 0.25}});
    EXPECT_EQ(rc.GetValue("a").source(), ConfigValueSource::Default);
    EXPECT_EQ(rc.GetValue("a").LongValue(), 30);
    // Defaults can be read as other types too: a true switch gives the text "true".
    EXPECT_EQ(rc.GetValue("b").StringValue(), "true");
    EXPECT_DOUBLE_EQ(rc.GetValue("d").DoubleValue(), 0.25);
    // A key with neither a fetched value nor a default is reported as Static, which tells it from
    // a key that has a default.
    EXPECT_EQ(rc.GetValue("zzz").source(), ConfigValueSource::Static);

    // One key replaces a default and one exists only on the server; "c" is missing so that its
    // default can be checked after activation.
    rc.Answer(ScriptedFetch::Success({{"a", "45"}, {"zzz", "x"}}));
    ASSERT_EQ(FetchAndWait(game.engine(), rc), FetchTaskState::Completed);
    EXPECT_EQ(rc.info().lastFetchStatus, LastFetchStatus::Success);
    EXPECT_EQ(rc.GetValue("a").LongValue(), 30) << "fetched values wait for activation";
    ActivateAndWait(game.engine(), rc);
    EXPECT_EQ(rc.GetValue("a").LongValue(), 45);
    EXPECT_EQ(rc.GetValue("a").source(), ConfigValueSource::Remote);
    EXPECT_EQ(rc.GetValue("c").StringValue(), "[]") << "a key the server lacks keeps its default";
    EXPECT_EQ(rc.GetValue("zzz").StringValue(), "x");
}

TEST(RemoteConfigService, FetchAnswersArriveInALaterFrameAndACachedSuccessIsReused) {
    HeadlessEngine game;
    ScriptedRemoteConfigService rc;
    rc.Answer(ScriptedFetch::Success({{"a", "1"}}));
    std::optional<FetchTaskState> ended;
    // A cache time of zero accepts no earlier result, so this fetch goes to the script and uses up
    // its single answer.
    rc.Fetch(TimeSpan{0}, [&](FetchTaskState s) { ended = s; });
    EXPECT_FALSE(ended) << "never inside the call";
    game.RunFrames(1);
    EXPECT_EQ(ended, FetchTaskState::Completed);

    // A second fetch within the cache time is answered without asking the script (whose fallback errs).
    ended.reset();
    rc.Fetch(TimeSpan::FromSeconds(3600), [&](FetchTaskState s) { ended = s; });
    game.RunFrames(1);
    EXPECT_EQ(ended, FetchTaskState::Completed);
    EXPECT_EQ(rc.info().lastFetchStatus, LastFetchStatus::Success);
}

TEST(DesktopRemoteConfig, ReadsAJsonFileNamedByTheSettings) {
    HeadlessEngine game;
    const auto file = game.dataDir() / "values.json";
    // The file mixes a switch, a number, an object, a text and a null, to show how each one
    // becomes the text that a config value holds.
    std::ofstream(file) << R"({"open_ad_on_off": false, "open_ad_capping_time": 90, "force_update_game_info":
        {"isEnabled": true, "minVersion": "2.0.0"}, "MEDIA_SOURCE_NON_ORGANIC": "[\"x\"]", "gone": null})";
    Settings::SetRemoteConfigSource(file.string());
    DesktopRemoteConfigService rc;
    ASSERT_EQ(FetchAndWait(game.engine(), rc), FetchTaskState::Completed);
    ActivateAndWait(game.engine(), rc);
    EXPECT_FALSE(rc.GetValue("open_ad_on_off").BooleanValue());
    EXPECT_EQ(rc.GetValue("open_ad_capping_time").LongValue(), 90);
    // An object is returned as compact JSON, without the spaces it has in the file.
    EXPECT_EQ(rc.GetValue("force_update_game_info").StringValue(),
              R"({"isEnabled":true,"minVersion":"2.0.0"})");
    // A JSON text is returned without its outer quotes and escapes, so the list inside can be
    // parsed by its reader.
    EXPECT_EQ(rc.GetValue("MEDIA_SOURCE_NON_ORGANIC").StringValue(), R"(["x"])");
    // A null counts as a missing key. With no default set for it, nothing is left but Static.
    EXPECT_EQ(rc.GetValue("gone").source(), ConfigValueSource::Static);
    EXPECT_FALSE(game.log().Contains(file.string())) << "the source is a setting";
}

TEST(DesktopRemoteConfig, EveryUnusableSourceFaultsWithOneLineAndKeepsTheDefaults) {
    struct Case {
        const char* name;
        const char* fileText;  // nullptr: no file at that path
        bool useSource;        // false: no source configured at all
        const char* logged;
    };
    // Deep enough to overflow the stack wherever a parsed value is copied or printed.
    const std::string deep = "{\"a\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
    // The filling alone is as long as the bound, and the JSON around it adds 9 bytes, so the file
    // is just too long while still being well formed.
    const std::string tooLong =
        "{\"a\": \"" + std::string(DesktopRemoteConfigService::kMaxBodyBytes, 'x') + "\"}";
    // The deep text is about 200,000 bytes, well under the size bound, so it is refused for its
    // depth and not its length. The rows borrow the text of the two strings above, which therefore
    // have to outlive them.
    const Case cases[] = {
        {"missing file", nullptr, true, "cannot be read"},
        {"longer than the bound", tooLong.c_str(), true, "larger than 1048576 bytes"},
        {"malformed file", "{\"a\": ", true, "holds no values"},
        {"not an object", "[1, 2]", true, "holds no values"},
        {"nested too deep", deep.c_str(), true, "holds no values"},
        {"no source", nullptr, false, "no source is set"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessEngine game;
        const auto file = game.dataDir() / "values.json";
        // A row without text but with a source leaves the path pointing at no file, which differs
        // from having no source at all.
        if (c.fileText) std::ofstream(file) << c.fileText;
        if (c.useSource) Settings::SetRemoteConfigSource(file.string());
        DesktopRemoteConfigService rc;
        // The default is set before the fetch, to show at the end that a failed fetch leaves it in
        // place.
        rc.SetDefaults({{"a", int64_t{30}}});
        EXPECT_EQ(FetchAndWait(game.engine(), rc), FetchTaskState::Faulted);
        EXPECT_EQ(rc.info().lastFetchStatus, LastFetchStatus::Failure);
        EXPECT_EQ(rc.info().lastFetchFailureReason, FetchFailureReason::Error);
        EXPECT_TRUE(game.log().Contains(c.logged));
        EXPECT_EQ(rc.GetValue("a").LongValue(), 30);
    }
}

// An endless file source is read only up to the bound: the fetch fails and the defaults stay.
TEST(DesktopRemoteConfig, AnEndlessFileSourceFailsAtTheBound) {
    HeadlessEngine game;
    // This device never reaches an end and reports no useful size, so only counting the bytes
    // while reading can stop it.
    Settings::SetRemoteConfigSource("/dev/zero");
    DesktopRemoteConfigService rc;
    rc.SetDefaults({{"a", int64_t{30}}});
    // Ending as Faulted, and not as an empty result, also shows that the read stopped within the
    // helper's time limit.
    EXPECT_EQ(FetchAndWait(game.engine(), rc), FetchTaskState::Faulted);
    EXPECT_TRUE(game.log().Contains(LogLevel::Error, "larger than 1048576 bytes"));
    EXPECT_EQ(rc.GetValue("a").LongValue(), 30);
}

// A body past the bound ends the fetch with one line, however well-formed it is.
TEST(DesktopRemoteConfig, AnHttpAnswerLongerThanTheBoundFails) {
    HeadlessEngine game;
    LoopbackServer server;
    // Twice the bound in valid JSON with status 200, so the length is the only thing wrong with
    // this answer.
    server.Serve("/config", 200,
                 "{\"a\": \"" + std::string(2 * DesktopRemoteConfigService::kMaxBodyBytes, 'x') + "\"}");
    Settings::SetRemoteConfigSource(server.Url("/config"));
    DesktopRemoteConfigService rc;
    rc.SetDefaults({{"a", int64_t{30}}});
    EXPECT_EQ(FetchAndWait(game.engine(), rc), FetchTaskState::Faulted);
    EXPECT_EQ(rc.info().lastFetchFailureReason, FetchFailureReason::Error);
    // Exactly one error: stopping at the bound must not be followed by a second line about the
    // body that was cut short.
    EXPECT_EQ(game.log().Count(LogLevel::Error), 1);
    EXPECT_TRUE(game.log().Contains(LogLevel::Error, "answered more than 1048576 bytes"));
    EXPECT_EQ(rc.GetValue("a").LongValue(), 30);
}

TEST(DesktopRemoteConfig, FetchesOverHttpFromALoopbackServer) {
    HeadlessEngine game;
    LoopbackServer server;
    server.Serve("/config", 200, R"({"time_refresh_banner": 25, "IsUseNewBoss": true})");
    Settings::SetRemoteConfigSource(server.Url("/config"));
    DesktopRemoteConfigService rc;
    ASSERT_EQ(FetchAndWait(game.engine(), rc), FetchTaskState::Completed);
    ActivateAndWait(game.engine(), rc);
    // One fetch makes one request; activating and reading the values afterwards do not go back to
    // the server.
    EXPECT_EQ(server.requestCount(), 1);
    EXPECT_EQ(rc.GetValue("time_refresh_banner").LongValue(), 25);
    EXPECT_TRUE(rc.GetValue("IsUseNewBoss").BooleanValue());
    // A successful fetch records its time, so the value has moved off the minimum date.
    EXPECT_GT(rc.info().fetchTime, DateTime::MinValue());
}

TEST(DesktopRemoteConfig, HttpFailuresEndTheFetchCleanly) {
    struct Case {
        const char* name;
        int status;  // 0: nothing listens
        std::vector<std::pair<std::string, std::string>> headers;
        FetchFailureReason reason;
        double throttleSeconds;
    };
    // Only status 429 counts as throttling. Its wait is taken from the Retry-After header in
    // seconds, here 120, and is 60 without one. The other rows are plain errors with no wait to
    // check.
    const Case cases[] = {
        {"unreachable", 0, {}, FetchFailureReason::Error, 0},
        {"server error", 500, {}, FetchFailureReason::Error, 0},
        {"not found", 404, {}, FetchFailureReason::Error, 0},
        {"throttled with Retry-After", 429, {{"Retry-After", "120"}}, FetchFailureReason::Throttled, 120},
        {"throttled without", 429, {}, FetchFailureReason::Throttled, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessEngine game;
        LoopbackServer server;
        server.Serve("/config", c.status, "{}", c.headers);
        // For status 0 the address points at a port where nothing listens, so the connection
        // itself fails; the running server is not asked.
        const std::string url =
            c.status == 0 ? "http://127.0.0.1:" + std::to_string(LoopbackServer::ClosedPort()) + "/config"
                          : server.Url("/config");
        Settings::SetRemoteConfigSource(url);
        DesktopRemoteConfigService rc;
        EXPECT_EQ(FetchAndWait(game.engine(), rc), FetchTaskState::Faulted);
        EXPECT_EQ(rc.info().lastFetchStatus, LastFetchStatus::Failure);
        // Every row ends as Faulted with a Failure status, so the reason is what separates
        // throttling from other errors.
        EXPECT_EQ(rc.info().lastFetchFailureReason, c.reason);
        if (c.reason == FetchFailureReason::Throttled) {
            const double ahead = (rc.info().throttledEndTime - Clock::UtcNow()).TotalSeconds();
            // The wait is measured from now, a little after the answer came, so a difference of up
            // to one second is allowed.
            EXPECT_NEAR(ahead, c.throttleSeconds, 1.0);
        } else {
            // The single error line is required only of plain errors; throttled rows are judged by
            // their end time.
            EXPECT_EQ(game.log().Count(LogLevel::Error), 1);
        }
        EXPECT_FALSE(game.log().Contains("127.0.0.1")) << "the address is a setting";
    }
}
