// The advertisement dry run: counting a session's record, its options, and whole reports run as
// `recess --ad-report --sessions 2 --session-minutes 3` under remote values that change what players see.
#include "app/lib/AdReport.h"
#include "engine/base/Json.h"
#include "engine/storage/DataFile.h"
#include "platform/ads/AdShowLog.h"
#include "platform/ads/HouseAdPresenter.h"
#include "tests/fault/RecessProcess.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Checks the advertisement report at three levels. The counting tests feed a session record,
// handwritten or produced by a presenter, to CountSession and compare the tallies; the option
// tests call ParseAdReportArgs directly; the run tests start the whole program through Report or
// RunRecess and read its exit status, its output and the report.json it leaves. Remote values
// reach a run as small JSON files written into a TempDir, which must outlive the run that reads
// them. Report fixes the seed, so runs that differ in one option can be compared.
std::string WriteFile(const TempDir& dir, const std::string& name, const std::string& text) {
    const auto path = (dir.path() / name).string();
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before another process is given the path.
    std::ofstream(path) << text;
    return path;
}

/// `recess --ad-report --sessions 2 --session-minutes 3 --seed 7` plus `extra`.
ProcessEnd Report(std::vector<std::string> extra) {
    std::vector<std::string> args = {"--ad-report", "--sessions", "2", "--session-minutes",
                                     "3",           "--seed",     "7"};
    // The extra options follow the fixed ones, so a test names only what it varies.
    args.insert(args.end(), extra.begin(), extra.end());
    return RunRecess({args});
}

/// The report.json a run wrote into its report folder.
Json ReportJson(const TempDir& dir) {
    auto parsed = JsonUtil::ParseFile((dir.path() / "report.json").string());
    // A failed parse marks the test as failed but does not stop it; the caller then gets an empty
    // object.
    EXPECT_TRUE(parsed.ok()) << (parsed ? "" : parsed.error());
    return parsed ? *parsed : Json::object();
}

// Adds one numeric field over the sessions of one configuration; a session without the field
// counts as 0.
int Total(const Json& config, const char* field) {
    int sum = 0;
    for (const auto& s : config["sessions"])
        sum += s.value(field, 0);
    return sum;
}

/// Shortest time from an interstitial's close to the next interstitial's start, over every session.
double ShortestCappedGap(const Json& config) {
    // Stays at 1e9 when no session has two interstitials, so a lower-bound check then passes while
    // an upper-bound check such as "less than 44" fails.
    double least = 1e9;
    for (const auto& s : config["sessions"]) {
        const auto& spans = s["interstitialSpans"];
        // Each span is [start, close]. Starting at 1 pairs each span with the one before it in the
        // same session, so the time between two sessions is never taken for a gap.
        for (size_t i = 1; i < spans.size(); ++i)
            least = std::min(least, spans[i][0].get<double>() - spans[i - 1][1].get<double>());
    }
    return least;
}

// Feeds CountSession a small record with one line for nearly each kind of entry, so that each
// tally can be traced to its line. The last line is cut off in the middle of a key, as when a
// process dies while writing.
TEST(AdReportCounting, CountsWhatWasSeenAndTheLevelsFromASessionsRecord) {
    const std::string record =
        R"({"t":10,"end":30,"event":"level","won":true})"
        "\n"
        R"({"t":35,"end":60,"event":"level","won":false})"
        "\n"
        R"({"t":5,"end":8,"format":"APPOPEN","placement":"","backfill":false,"rewarded":false,"event":"shown"})"
        "\n"
        R"({"t":30,"end":33,"format":"INTER","placement":"PanelWin_ClaimDefault","backfill":false,"rewarded":false,"event":"shown"})"
        "\n"
        R"({"t":40,"end":70,"format":"REWARDED","placement":"PanelRevive_Revive","backfill":false,"rewarded":true,"event":"shown"})"
        "\n"
        R"({"t":41,"end":41,"format":"BANNER","placement":"collapsible","backfill":false,"rewarded":false,"event":"view"})"
        "\n"
        R"({"t":42,"end":42,"format":"MREC","placement":"","backfill":false,"rewarded":false,"event":"view"})"
        "\n"
        R"({"t":71,"end":71,"format":"BANNER","placement":"collapsible","backfill":false,"rewarded":false,"event":"refresh"})"
        "\n"
        R"({"t":90,"end":93,"format":"INTER","placement":"PanelRevive_Nothanks","backfill":false,"rewar)";
    const SessionCounts c = CountSession(record);
    EXPECT_EQ(c.appOpen, 1);
    // The torn last line of a killed session is not counted.
    EXPECT_EQ(c.interstitials, 1);
    // The tally is keyed by placement; at() throws if the placement was not counted at all.
    EXPECT_EQ(c.interstitialsBy.at("PanelWin_ClaimDefault"), 1);
    EXPECT_EQ(c.rewarded, 1);
    // Paid rewards are told from shown ones by the line's "rewarded" flag, which is true only on
    // the REWARDED line here.
    EXPECT_EQ(c.rewardsPaid, 1);
    EXPECT_EQ(c.banners, 1);
    EXPECT_EQ(c.collapsibleBanners, 1);
    EXPECT_EQ(c.bannerRefreshes, 1);
    // The refresh line carries the placement "collapsible" too, so it counts both as a banner
    // refresh and as a collapsible one, but not as a further banner.
    EXPECT_EQ(c.collapsibleRefreshes, 1);
    EXPECT_EQ(c.mrecs, 1);
    // These are start times, and only of full-screen formats: app-open at 5, interstitial at 30,
    // rewarded at 40. The banner at 41 and the MREC at 42 are absent.
    EXPECT_EQ(c.fullScreenAt, (std::vector<double>{5, 30, 40}));
    EXPECT_EQ(c.levels, 2);
    EXPECT_EQ(c.won, 1);
    // The first level's result screen (30 to 35 s) showed the interstitial; the second's showed none (the
    // rewarded one was asked by the revive offer, not the result screen).
    EXPECT_EQ(c.resultScreensWithAd, 1);

    // One configuration named "a" with a single session of 3 minutes, so totals and per-session
    // averages are equal.
    const std::string table = AdReportTable({"a"}, {{c}}, 3);
    EXPECT_NE(table.find("| interstitials at PanelWin_ClaimDefault | 1 (1 a session) |"), std::string::npos)
        << table;
    // The gaps run from start to start: 30 - 5 = 25 and 40 - 30 = 10, giving the minimum 10 and
    // the median (25 + 10) / 2 = 17.5.
    EXPECT_NE(table.find("| seconds between full-screen ads (min / median) | 10 / 17.50 |"),
              std::string::npos)
        << table;
}

// Drives one banner through show, move, new creative, hide and show again, then counts the log the
// presenter wrote. Two appearances give two impressions, and the one creative change made while
// visible gives one refresh.
TEST(AdReportCounting, AViewOnScreenIsOneImpressionAndEachNewLoadWhileItStaysUpARefresh) {
    TempDir dir;
    const std::string file = (dir.path() / "ads.jsonl").string();
    AdShowLog::Open(file);
    HeadlessHouseAdPresenter presenter;
    HouseAdView banner;
    banner.format = AdFormat::Banner;
    banner.visible = true;
    banner.creative = 1;
    presenter.UpdateView(banner);  // on screen: an impression
    banner.yDp = 40;
    presenter.UpdateView(banner);  // moved: nothing new
    banner.creative = 2;
    presenter.UpdateView(banner);  // a new load while up: a refresh
    banner.visible = false;
    presenter.UpdateView(banner);
    banner.visible = true;
    // The creative changes in the same update that brings the view back, and this must count once,
    // as an impression, not as a refresh as well.
    banner.creative = 3;
    presenter.UpdateView(banner);  // back on screen: an impression again
    AdShowLog::Open("");
    std::ifstream in(file);
    const std::string record((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const SessionCounts c = CountSession(record);
    EXPECT_EQ(c.banners, 2) << record;
    EXPECT_EQ(c.bannerRefreshes, 1) << record;
}

TEST(AdReportOptions, BadCountsSharesAndFilesAreRefusedWithTheReason) {
    TempDir dir;
    const std::string notJson = WriteFile(dir, "broken.json", "{\"inter_ad_on_off_user_organic\": ");
    // Valid JSON but an array, which separates the "not a JSON object" refusal from the "not JSON"
    // one.
    const std::string list = WriteFile(dir, "list.json", "[1, 2]");
    struct Case {
        std::vector<std::string> args;
        std::string says;
    };
    // Each case pairs arguments with a fragment the error must contain. "good=70,bad=20" fails
    // because the shares add up to 90 rather than 100, and "good=50,ugly=50" because of the
    // unknown name, although its sum is right.
    const std::vector<Case> cases = {
        {{"--sessions", "0"}, "--sessions: '0'"},
        {{"--sessions", "-3"}, "--sessions: '-3'"},
        {{"--session-minutes", "0"}, "--session-minutes: '0'"},
        {{"--players", "good=70,bad=20"}, "--players: 'good=70,bad=20'"},
        {{"--players", "good=50,ugly=50"}, "--players"},
        {{"--remote-config", (dir.path() / "missing.json").string()}, "no such file"},
        {{"--remote-config", notJson}, "is not JSON"},
        {{"--remote-config", list}, "is not a JSON object"},
        {{"--compare", list}, "--compare"},
        {{"--user", "trial"}, "--user: 'trial'"},
        {{"--pauses", "many"}, "--pauses: 'many'"},
        {{"--frobnicate"}, "unknown option"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--ad-report"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const AdReportParse parsed = ParseAdReportArgs(args);
        EXPECT_NE(parsed.error.find(c.says), std::string::npos) << c.args[0] << ": " << parsed.error;
    }
    EXPECT_EQ(ParseAdReportArgs({"--ad-report", "--players", "good=100"}).error, "");
    // Naming only "bad" leaves the good share at 0, not at some default.
    EXPECT_EQ(ParseAdReportArgs({"--ad-report", "--players", "bad=100"}).options.goodShare, 0);
}

TEST(AdReportRun, ACountOfNoSessionsOrABadFileEndsWithStatus2BeforeAnySessionRuns) {
    TempDir dir;
    const std::string notJson = WriteFile(dir, "broken.json", "not json");
    for (const auto& extra :
         std::vector<std::vector<std::string>>{{"--sessions", "0"}, {"--remote-config", notJson}}) {
        // Calls RunRecess directly, since Report would put its own valid "--sessions 2" in front
        // of the bad value.
        const ProcessEnd end = RunRecess({{"--ad-report", extra[0], extra[1]}});
        EXPECT_TRUE(end.exited && end.exitCode == 2) << end.Describe();
        EXPECT_NE(end.err.find("recess --ad-report: " + extra[0]), std::string::npos) << end.err;
        // The reason goes to the error stream; an empty standard output shows that no report was
        // begun.
        EXPECT_EQ(end.out, "");
    }
}

TEST(AdReportRun, SwitchingInterstitialsOffShowsNone) {
    TempDir dir;
    const std::string off = WriteFile(dir, "off.json", R"({"inter_ad_on_off_user_organic": "false"})");
    // The "out" folder does not exist yet; the run has to create it before writing report.json
    // there.
    const ProcessEnd end = Report({"--remote-config", off, "--report-dir", (dir.path() / "out").string()});
    ASSERT_TRUE(end.exited && end.exitCode == 0) << end.Describe() << end.err;
    auto parsed = JsonUtil::ParseFile((dir.path() / "out" / "report.json").string());
    ASSERT_TRUE(parsed.ok());
    const Json& config = (*parsed)["configurations"][0];
    EXPECT_EQ(Total(config, "interstitials"), 0);
    // The sessions did play and did see other advertisements: the switch, not a dead run, made it none.
    EXPECT_GT(Total(config, "levels"), 2);
    EXPECT_GT(Total(config, "appOpen") + Total(config, "natives") + Total(config, "mrecs"), 0);
    EXPECT_NE(end.out.find("| interstitials | 0 (0 a session) |"), std::string::npos) << end.out;
}

// Runs two configurations that differ only in the capping time, 44 against 22 seconds, in one
// process. The shorter time must yield more interstitials while each configuration still respects
// its own limit.
TEST(AdReportRun, HalvingTheCappingTimeRaisesInterstitialsButKeepsThemTheNewCappingTimeApart) {
    TempDir dir;
    const std::string base = WriteFile(dir, "base.json", R"({"inter_ad_capping_time_user_organic": "44"})");
    const std::string half = WriteFile(dir, "half.json", R"({"inter_ad_capping_time_user_organic": "22"})");
    const ProcessEnd end =
        Report({"--remote-config", base, "--compare", half, "--report-dir", dir.path().string()});
    ASSERT_TRUE(end.exited && end.exitCode == 0) << end.Describe() << end.err;
    const Json report = ReportJson(dir);
    const Json& before = report["configurations"][0];
    const Json& after = report["configurations"][1];
    EXPECT_GT(Total(after, "interstitials"), Total(before, "interstitials"));
    // Every game placement is capped, so no two interstitials come closer than the capping time.
    EXPECT_GE(ShortestCappedGap(before), 44);
    EXPECT_GE(ShortestCappedGap(after), 22);
    // A gap between 22 and 44 seconds could not occur under the old value, so this shows that the
    // second file really took effect.
    EXPECT_LT(ShortestCappedGap(after), 44);
    // Both columns, side by side.
    EXPECT_NE(end.out.find("| | base.json | half.json |"), std::string::npos) << end.out;
    // A timeline of the first configuration's sessions, a browser's SVG document with a mark an
    // advertisement.
    std::string error;
    // The read is bounded at 1 << 20 bytes (1 MiB); a larger or missing file fails here with the
    // reason in error.
    const auto svg = DataFile::ReadBounded(dir.path() / "timeline.svg", 1 << 20, error);
    ASSERT_TRUE(svg) << error;
    // rfind with position 0 can match only at the very start, so this is a prefix test.
    EXPECT_EQ(svg->rfind("<svg xmlns=\"http://www.w3.org/2000/svg\"", 0), 0u);
    EXPECT_NE(svg->find("session 2 ("), std::string::npos);
    EXPECT_NE(svg->find("fill=\"#d9480f\""), std::string::npos) << "no interstitial mark";
    // The progress line tells how far the run is.
    EXPECT_NE(end.err.find("sessions 4/4, 12 simulated minutes"), std::string::npos) << end.err;
}

TEST(AdReportRun, TheSameSeedGivesTheSameReport) {
    const ProcessEnd first = Report({"--pauses", "2"});
    const ProcessEnd second = Report({"--pauses", "2"});
    ASSERT_TRUE(first.exited && first.exitCode == 0) << first.Describe() << first.err;
    ASSERT_TRUE(second.exited && second.exitCode == 0) << second.Describe();
    EXPECT_EQ(first.out, second.out);
    // Guards the comparison above: two empty outputs would also be equal.
    EXPECT_NE(first.out.find("| app-open |"), std::string::npos);
}

// Both runs share seed, sessions and length and differ only in "--pauses", so additional app-open
// advertisements must come from the returns to the app.
TEST(AdReportRun, LeavingTheAppAndComingBackBringsAppOpenAdvertisementsOnReturn) {
    TempDir still, paused;
    ASSERT_EQ(Report({"--report-dir", still.path().string()}).exitCode, 0);
    ASSERT_EQ(Report({"--pauses", "4", "--report-dir", paused.path().string()}).exitCode, 0);
    const int atStart = Total(ReportJson(still)["configurations"][0], "appOpen");
    EXPECT_GT(Total(ReportJson(paused)["configurations"][0], "appOpen"), atStart);
}

TEST(AdReportRun, LosingPlayersWatchTheRevivesAdvertisementForSomeOffers) {
    TempDir dir;
    // With no good players in the mix, sessions are lost often enough for revive offers to come
    // up.
    ASSERT_EQ(Report({"--players", "good=0,bad=100", "--report-dir", dir.path().string()}).exitCode, 0);
    const Json config = ReportJson(dir)["configurations"][0];
    EXPECT_GT(Total(config, "rewarded"), 0) << "no revive offer was ever accepted";
    // Watching is not enough: at least one of the rewarded advertisements must also have paid its
    // reward.
    EXPECT_GT(Total(config, "rewardsPaid"), 0);
}

// Gives the same remote file to a paid and an organic user. The organic table must show the zero
// interstitial row and the paid one must not, so the user kind alone decides which switch applies.
TEST(AdReportRun, APaidUserFollowsThePaidSwitches) {
    TempDir dir;
    // Organic interstitials off, paid ones on: only a session the policy takes for paid sees any.
    const std::string config =
        WriteFile(dir, "paid.json",
                  R"({"inter_ad_on_off_user_organic": "false", "inter_ad_on_off_user_paid": "true"})");
    const ProcessEnd paid = Report({"--remote-config", config, "--user", "paid"});
    const ProcessEnd organic = Report({"--remote-config", config, "--user", "organic"});
    ASSERT_TRUE(paid.exited && paid.exitCode == 0) << paid.Describe() << paid.err;
    ASSERT_TRUE(organic.exited && organic.exitCode == 0) << organic.Describe();
    EXPECT_NE(organic.out.find("| interstitials | 0 (0 a session) |"), std::string::npos) << organic.out;
    EXPECT_EQ(paid.out.find("| interstitials | 0 (0 a session) |"), std::string::npos) << paid.out;
}

}  // namespace
