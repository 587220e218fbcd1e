// Desktop analytics and attribution stand-ins, and main-thread delivery of service answers.
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/storage/SaveGame.h"
#include "platform/DesktopAnalytics.h"
#include "platform/DesktopAttribution.h"
#include "platform/MainThread.h"
#include "platform/PlatformServices.h"
#include "platform/Settings.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <thread>

using ::testing::ElementsAre;

namespace {

// Each line has to be a JSON document of its own. A line that does not parse fails the test and is
// left out, so the lines after it are still read. EXPECT is used because ASSERT cannot return from
// a function that has a result. A file that cannot be opened gives an empty list.
std::vector<Json> ReadLines(const std::filesystem::path& file) {
    std::vector<Json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        auto parsed = JsonUtil::Parse(line);
        EXPECT_TRUE(parsed.ok()) << line;
        if (parsed) out.push_back(parsed.value());
    }
    return out;
}

// Marks each frame's component update in the shared journal, so posted work can be placed before
// or after it. The journal pointer has to be set before the first frame, as Update uses it
// unchecked.
class Recorder : public Component {
public:
    std::vector<std::string>* journal = nullptr;
    void Update() override { journal->push_back("Update"); }
};

}  // namespace

TEST(MainThread, PostedWorkRunsAtTheStartOfTheNextFrameAndTimedWorkCountsRealTime) {
    HeadlessEngine game;
    std::vector<std::string> journal;
    GameObject::Create("recorder")->AddComponent<Recorder>()->journal = &journal;
    // Posted first but due last: the exact list after one frame below shows that it did not run
    // with the untimed work.
    MainThread::PostAfter(0.5, [&] { journal.push_back("half a second"); });
    MainThread::Post([&] { journal.push_back("posted"); });
    // The inbox is fetched on the main thread and copied into the worker's lambda, so the worker
    // posts through its own handle.
    auto inbox = MainThread::Inbox();
    // The join right after makes the order certain: the worker's post is queued after "posted",
    // and no other thread touches the journal once it is read.
    std::thread([inbox, &journal] {
        inbox->Post([&journal] { journal.push_back("from a worker"); });
    }).join();
    EXPECT_TRUE(journal.empty());
    game.RunFrames(1);
    EXPECT_THAT(journal, ElementsAre("posted", "from a worker", "Update"));

    Time::timeScale = 0;  // real-time delays ignore the game's time scale
    journal.clear();
    // One frame has already passed since the delay was set, so another half second is enough to
    // reach it.
    game.RunFor(0.5);
    // Only the timed entry is counted, because the recorder goes on adding "Update" in every
    // frame.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "half a second"), 1);
}

TEST(DesktopAnalytics, WritesEventsAndUserPropertiesAsJsonLinesInTheDataFolder) {
    HeadlessEngine game;
    AnalyticsService& analytics = PlatformServices::Analytics();
    // The calls cover the shapes a line can take: one named parameter, a list of parameters, no
    // parameters and a user property.
    analytics.LogEvent("Game_Start", "GameName", "5_TugOfWar");
    analytics.LogEvent(
        "ad_impression",
        {{"ad_platform", std::string("house")}, {"value", 0.0125}, {"currency", std::string("USD")}});
    analytics.LogEvent("ad_banner_request");
    analytics.SetUserProperty("level", "1");

    const auto lines = ReadLines(game.dataDir() / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["event"], "Game_Start");
    EXPECT_EQ(lines[0]["params"]["GameName"], "5_TugOfWar");
    // Keys are gathered in file order. The expected order is the order of the call; sorted keys
    // would put "currency" before "value".
    std::vector<std::string> keys;
    for (auto it = lines[1]["params"].begin(); it != lines[1]["params"].end(); ++it)
        keys.push_back(it.key());
    EXPECT_THAT(keys, ElementsAre("ad_platform", "value", "currency"));
    EXPECT_DOUBLE_EQ(lines[1]["params"]["value"].get<double>(), 0.0125);
    // An event without parameters leaves the member out instead of writing an empty object.
    EXPECT_FALSE(lines[2].contains("params"));
    EXPECT_EQ(lines[3]["userProperty"], "level");
    EXPECT_EQ(lines[3]["value"], "1");
    // The headless clock starts at a fixed moment and no frame has run, so the time stamp can be
    // compared exactly.
    EXPECT_EQ(lines[0]["t"], "2027-01-01T00:00:00");
}

TEST(DesktopAnalytics, KeepsLinesInMemoryWithoutADataFolderAndAnswersReadyInALaterFrame) {
    // Without persistence there is no data folder, so the default file path is empty and the lines
    // are kept only in memory.
    HeadlessEngine game(HeadlessOptions{.persistent = false});
    DesktopAnalyticsService analytics(DesktopAnalyticsService::DefaultFile());
    EXPECT_TRUE(analytics.file().empty());
    // The byte 0xff never occurs in valid UTF-8. The line still has to be JSON that parses, so a
    // bad name cannot spoil the log.
    analytics.LogEvent("Revive", "GameName", "bad \xff utf8");
    ASSERT_EQ(analytics.lines().size(), 1u);
    EXPECT_TRUE(JsonUtil::Parse(analytics.lines()[0]).ok());

    std::optional<DependencyStatus> status;
    analytics.CheckAndFixDependencies([&](DependencyStatus s) { status = s; });
    EXPECT_FALSE(status);
    game.RunFrames(1);
    EXPECT_EQ(status, DependencyStatus::Available);
}

// A log file that cannot be written (here a folder stands in its place, as a full disk or a read-only file
// would) is told once per run, and the lines stay in this session's memory.
TEST(DesktopLogs, AFailingLogFileIsReportedOnceAndTheLinesStayInMemory) {
    HeadlessEngine game;
    // Creating the child also creates a folder under the log's own name, so opening that name for
    // writing fails.
    std::filesystem::create_directories(game.dataDir() / "analytics.jsonl" / "x");
    std::filesystem::create_directories(game.dataDir() / DesktopAttributionService::kLogFile / "x");
    LogCapture log;
    DesktopAnalyticsService analytics(DesktopAnalyticsService::DefaultFile());
    DesktopAttributionService attribution;
    // Three rounds over two services make six failed writes, yet only two error lines are
    // expected.
    for (int i = 0; i < 3; ++i) {
        analytics.LogEvent("Game_Start", "GameName", "5_TugOfWar");
        attribution.SendEvent("af_inters_displayed");
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 2) << "one line per file";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "analytics.jsonl"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, DesktopAttributionService::kLogFile));
    EXPECT_EQ(analytics.lines().size(), 3u);
    EXPECT_EQ(attribution.serviceLog().size(), 3u);
}

TEST(DesktopAttribution, SendsTheConversionDataFromTheSettingsShortlyAfterStart) {
    struct Case {
        const char* name;
        const char* overlay;
        const char* expected;
    };
    // Conversion data may be set as an object, which is delivered as compact JSON text, or as
    // text, which is delivered as it stands. With nothing set, the answer is an organic install.
    const Case cases[] = {
        {"default organic", "{}", R"({"af_status":"Organic"})"},
        {"paid object",
         R"({"attribution": {"conversionData": {"af_status": "Non-organic", "media_source": "x"}}})",
         R"({"af_status":"Non-organic","media_source":"x"})"},
        {"text", R"({"attribution": {"conversionData": "{\"media_source\":\"y\"}"}})",
         R"({"media_source":"y"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessEngine game;
        // The overlay is loaded before the service exists, so the service sees it whenever it
        // reads the settings.
        Settings::LoadOverlayText(c.overlay, "test overlay");
        DesktopAttributionService attribution;
        std::vector<std::string> received;
        attribution.Start();  // before Init: nothing
        attribution.Init("", "com.recess.rounds",
                         {.onConversionDataSuccess = [&](const std::string& s) { received.push_back(s); }});
        attribution.Start();
        attribution.Start();  // a second start sends nothing more
        game.RunFrames(1);
        EXPECT_TRUE(received.empty()) << "not before the configured delay";
        // The delay lies between one frame and 0.6 seconds more. Exactly one answer is expected
        // from three Start calls: the one before Init is ignored and so is the repeated one.
        game.RunFor(0.6);
        EXPECT_THAT(received, ElementsAre(c.expected));
    }
}

TEST(DesktopAttribution, KeepsOneDeviceIdPerInstallAndItsOwnLogOutOfTheDebugLog) {
    TempDir data;
    std::string first;
    {
        // The inner block ends the first run before the second one opens the same folder, as
        // closing and restarting the app would. The folder itself outlives both runs.
        AppRun run(data.path(), {.scripted = false});
        DesktopAttributionService attribution;
        first = attribution.GetDeviceId();
        EXPECT_EQ(attribution.GetDeviceId(), first);
        // A recognisable key is passed in so that the debug log can be searched for it below.
        attribution.Init("DEV-KEY-SECRET", "com.recess.rounds", {});
        attribution.SendEvent("af_inters_displayed");
        attribution.Log("onConversionDataSuccess", R"({"af_status":"Organic"})");
        EXPECT_THAT(attribution.sentEvents(), ElementsAre("af_inters_displayed"));
        // The service's own log does keep the conversion data, as name, colon and text; the checks
        // below show that the debug log does not.
        EXPECT_EQ(attribution.serviceLog().back(), R"(onConversionDataSuccess: {"af_status":"Organic"})");
        EXPECT_FALSE(run.log().Contains("DEV-KEY-SECRET"));
        EXPECT_FALSE(run.log().Contains("af_status"));
    }
    AppRun again(data.path(), {.scripted = false});
    // Without this check, two empty ids would pass as the same id.
    EXPECT_FALSE(first.empty());
    // A new object in a new run, never initialised, so the id can only match if it was kept in the
    // data folder.
    EXPECT_EQ(DesktopAttributionService().GetDeviceId(), first);
    std::ifstream log(data.path() / "attribution.log");
    // The extra parentheses around the first iterator keep this from being read as the declaration
    // of a function.
    std::string all((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(all.find("sendEvent: af_inters_displayed"), std::string::npos);
}
