// The advertisement dry run: a pool of headless `recess` sessions, one per core, and their counts.
#include "app/lib/AdReport.h"

#include "app/lib/CommandLine.h"
#include "engine/base/Assets.h"
#include "engine/base/Json.h"
#include "engine/storage/DataFile.h"

#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <thread>

// Measures how often advertisements appear by running many headless child processes and counting
// the records they write. RunAdReport reads the options; for each configuration Setup prepares the
// start files, RunSessions spawns and reaps the children, and CountSession turns each child's
// `ads.jsonl` into counts. Those counts, ordered by configuration and then by session number, feed
// the Markdown table, the JSON and the SVG timeline. Session seeds, player kinds and pauses derive
// from the one report seed, so equal options start equal sessions. Configurations run one after
// another and share a progress counter.
extern char** environ;

namespace fs = std::filesystem;

namespace {

/// Largest session output the report reads (bytes): a session's record is bounded the same way.
constexpr size_t kMaxSessionBytes = 8 << 20;
/// Simulated minutes a session may ask for: ten hours of play.
constexpr int kMaxSessionMinutes = 600;
constexpr int kMaxSessions = 10000;
/// Levels asked of a session's autopilot: more than any session's minutes allow, so time ends it.
constexpr int kEndlessLevels = 1000000;
/// The share of revive offers a losing player accepts (per cent), drawn per offer from the session's seed.
constexpr int kBadPlayersAcceptRevivePercent = 50;
constexpr int kMaxPauses = 100;
/// The media source a paid session's install is attributed to; the report adds it to the remote list of
/// paid sources, so the policy takes the session for paid.
constexpr const char* kPaidSource = "ad_report_paid";

// Returns the end of a sentence that the caller puts after the quoted file name, or nullopt when
// the file can be used.
std::optional<std::string> ProblemWithConfig(const std::string& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return "no such file";
    auto parsed = JsonUtil::ParseFile(file);
    if (!parsed) return "is not JSON: " + parsed.error();
    if (!parsed->is_object()) return "is not a JSON object of remote values";
    return std::nullopt;
}

/// "good=70,bad=30": shares in per cent summing to 100.
bool ParsePlayers(const std::string& text, int& goodShare) {
    // -1 marks a share not given yet, so naming a kind twice, as in "good=50,good=50", falls
    // through to the refusal.
    int good = -1, bad = -1;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, ',')) {
        const auto eq = part.find('=');
        if (eq == std::string::npos) return false;
        int share = 0;
        if (!ParseNumber(part.substr(eq + 1), share) || share < 0 || share > 100) return false;
        const std::string kind = part.substr(0, eq);
        if (kind == "good" && good < 0)
            good = share;
        else if (kind == "bad" && bad < 0)
            bad = share;
        else
            return false;
    }
    // A kind left out counts as 0: "good=100" passes, "good=70" alone sums to 70 and fails, and so
    // does an empty text.
    good = std::max(good, 0);
    bad = std::max(bad, 0);
    if (good + bad != 100) return false;
    goodShare = good;
    return true;
}

/// A seed of its own for each session, spread so neighbouring sessions do not play alike.
uint64_t SessionSeed(uint64_t seed, int session) {
    // Unsigned arithmetic, so overflow wraps by definition. The `+ 1` matters for seed 0 and
    // session 0: without it z would be 0, which every step below leaves at 0. The multipliers are
    // odd and each step can be undone, so two sessions under one seed never get the same result.
    uint64_t z = seed + 0x9E3779B97F4A7C15ull * static_cast<uint64_t>(session + 1);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

/// Cores this process may run on (its affinity, so a report pinned to two cores runs two sessions at once).
int UsableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    // Either way the result is at least 1, as hardware_concurrency may answer 0; with 0 cores
    // RunSessions could start nothing.
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return CPU_COUNT(&set);
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

std::string Executable() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string("recess") : self.string();
}

// One child process and the folder it writes into. RunSessions finds the job again by `pid` when
// the child ends, and by `session` the place where its counts go.
struct Job {
    int session = 0;
    bool good = true;
    fs::path folder;
    pid_t pid = -1;
};

/// What every session of one configuration is started with.
struct SessionSetup {
    std::optional<std::string> remoteConfig;
    std::optional<std::string> settings;
    /// Seconds away around which pause lengths are drawn (the wait after which the app-open shows).
    double pauseCentre = 10;
};

/// A uniform draw in [0, 1) from a seed and a counter, the same on every machine.
double Draw(uint64_t seed, int n) {
    // The shift keeps the top 53 bits, which a double holds exactly, and the divisor is 2^53. The
    // largest result is therefore (2^53 - 1) / 2^53, still below 1.
    return static_cast<double>(SessionSeed(seed, n) >> 11) / 9007199254740992.0;
}

/// "T:S,...": `count` moments spread over the session, each away from half to one and a half times the
/// centre, so some returns wait long enough for the app-open and some do not.
std::string PauseMoments(uint64_t sessionSeed, int count, int minutes, double centre) {
    std::string out;
    // Pause k uses draws 2k and 2k + 1, so its moment and its length are independent and raising
    // the count leaves earlier pauses as they were. With 10 minutes and a centre of 10, draws of
    // 0.5 and 0.25 give "300.00:7.50". The moments are not sorted.
    for (int k = 0; k < count; ++k) {
        const double at = Draw(sessionSeed, 2 * k) * minutes * 60;
        const double away = centre * (0.5 + Draw(sessionSeed, 2 * k + 1));
        char item[64];
        std::snprintf(item, sizeof item, "%s%.2f:%.2f", out.empty() ? "" : ",", at, away);
        out += item;
    }
    return out;
}

pid_t StartSession(const std::string& exe, const AdReportOptions& o, const SessionSetup& setup, Job& job) {
    // Must come before the spawn, as the child's output is opened inside this folder.
    fs::create_directories(job.folder);
    // The frame count is what ends a session: 60 frames a second, so 10 minutes make 36000 frames.
    // The seed and all output paths belong to the one session, which lets several run side by side
    // without sharing files.
    std::vector<std::string> args = {exe,
                                     "--headless",
                                     job.good ? "--autoplay=good" : "--autoplay=bad",
                                     "--levels",
                                     std::to_string(kEndlessLevels),
                                     "--frames",
                                     std::to_string(int64_t{o.sessionMinutes} * 60 * 60),
                                     "--seed",
                                     std::to_string(SessionSeed(o.seed, job.session)),
                                     "--data-dir",
                                     (job.folder / "data").string(),
                                     "--ad-log",
                                     (job.folder / "ads.jsonl").string()};
    // A losing player answers revive offers as players do: some watch the advertisement, some do not.
    if (!job.good) {
        args.push_back("--revive-accept");
        args.push_back(std::to_string(kBadPlayersAcceptRevivePercent));
    }
    if (setup.remoteConfig) {
        args.push_back("--remote-config");
        args.push_back(fs::absolute(*setup.remoteConfig).string());
    }
    if (setup.settings) {
        args.push_back("--settings");
        args.push_back(*setup.settings);
    }
    if (o.pauses > 0) {
        args.push_back("--pause-at");
        args.push_back(PauseMoments(SessionSeed(o.seed, job.session) ^ 0xa11, o.pauses, o.sessionMinutes,
                                    setup.pauseCentre));
    }
    std::vector<char*> argv;
    // These pointers lead into the strings of `args`, so `args` must not change from here until
    // the spawn. The list has to end with a null pointer.
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string out = (job.folder / "autoplay.txt").string();
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    // posix_spawn returns an error number and leaves `pid` unspecified on failure, hence the
    // explicit -1 that RunSessions tests for.
    if (posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// When ReadBounded gives no text the result is an empty one, from which CountSession counts
// nothing; the report goes on with the other sessions.
std::string ReadOr(const fs::path& file) {
    std::string error;
    return DataFile::ReadBounded(file, kMaxSessionBytes, error).value_or("");
}

/// Runs every session of one configuration, `cores` at a time; keeps each session's folder under
/// `keepUnder` when given, else removes it.
std::vector<SessionCounts> RunSessions(const AdReportOptions& o, const SessionSetup& setup,
                                       const fs::path& work, const std::optional<fs::path>& keepUnder,
                                       int& done, int total, std::chrono::steady_clock::time_point start) {
    const std::string exe = Executable();
    const int cores = UsableCores();
    // Full size from the start, because children end in any order and each result is stored under
    // its session number.
    std::vector<SessionCounts> counts(o.sessions);
    std::vector<Job> running;
    int next = 0;
    auto progress = [&] {
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::fprintf(stderr, "\rsessions %d/%d, %d simulated minutes, %.1f wall seconds", done, total,
                     done * o.sessionMinutes, wall);
        std::fflush(stderr);
    };
    // Each pass first fills the free places, then blocks until one child ends. The second
    // condition keeps the loop going after the last start, until the remaining children are
    // reaped.
    while (next < o.sessions || !running.empty()) {
        while (next < o.sessions && static_cast<int>(running.size()) < cores) {
            Job job;
            job.session = next;
            // The kind of player is drawn from the session's seed, so the mix repeats with the seed.
            job.good = Draw(o.seed ^ 0x5eed, next) * 100 < o.goodShare;
            job.folder = work / ("session-" + std::to_string(next));
            job.pid = StartSession(exe, o, setup, job);
            // Set before the outcome of the start is known, so a session that never ran still
            // counts under its kind of player.
            counts[next].good = job.good;
            ++next;
            // A child that could not be started takes no place in the pool but counts as done, so
            // the progress can still reach its total.
            if (job.pid > 0)
                running.push_back(job);
            else
                ++done;
        }
        int status = 0;
        // Waits for whichever child ends first. If no start succeeded, the inner loop has already
        // tried every session, no child is left to wait for, and the -1 ends the loop below.
        const pid_t ended = waitpid(-1, &status, 0);
        if (ended <= 0) break;
        auto it = std::find_if(running.begin(), running.end(), [&](const Job& j) { return j.pid == ended; });
        if (it == running.end()) continue;
        // The record has to be read before the folder is moved or removed below.
        SessionCounts c = CountSession(ReadOr(it->folder / "ads.jsonl"));
        c.good = it->good;
        // A child ended by a signal or with another exit code keeps the counts it reached, but
        // RunAdReport reports it as partial and returns 1.
        c.ran = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        counts[it->session] = c;
        std::error_code ec;
        if (keepUnder) {
            fs::create_directories(*keepUnder, ec);
            fs::rename(it->folder, *keepUnder / it->folder.filename(), ec);
        }
        if (!keepUnder || ec) fs::remove_all(it->folder, ec);
        // Comes after the last use of `it`, which the erase invalidates; the freed place lets the
        // next pass start another session.
        running.erase(it);
        ++done;
        progress();
    }
    return counts;
}

/// The placements of the result screen's buttons: a win, a loss, the last level.
bool IsResultScreen(const std::string& placement) {
    for (const char* prefix : {"PanelWin_", "PanelLose_", "PanelFinal_"})
        if (placement.rfind(prefix, 0) == 0) return true;
    return false;
}

// Takes a copy, so sorting leaves the caller's order alone. An even count averages the middle two:
// 1, 2, 4, 10 gives 3. An empty list gives 0.
double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

std::string Number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, v == static_cast<int64_t>(v) ? "%.0f" : "%.2f", v);
    return buf;
}

}  // namespace

// Stops at the first bad argument and returns its message in `error`; the options are usable only
// while `error` is empty. An option given twice keeps its last value.
AdReportParse ParseAdReportArgs(const std::vector<std::string>& args) {
    AdReportParse out;
    AdReportOptions& o = out.options;
    auto fail = [&](std::string message) {
        out.error = std::move(message);
        return out;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        std::string v;
        // Takes the next argument and steps over it, but refuses one that starts with "--": in
        // "--seed --pauses 3" the seed is reported as missing instead of swallowing the next
        // option. A value such as "-5" gets through here and is left to the range checks.
        auto value = [&] {
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) return false;
            v = args[++i];
            return true;
        };
        if (arg == "--ad-report" || arg == "--headless") {
            continue;
        } else if (arg == "--sessions") {
            if (!value() || !ParseNumber(v, o.sessions) || o.sessions < 1 || o.sessions > kMaxSessions)
                return fail("--sessions: '" + v + "' is not a session count from 1 to " +
                            std::to_string(kMaxSessions));
        } else if (arg == "--session-minutes") {
            if (!value() || !ParseNumber(v, o.sessionMinutes) || o.sessionMinutes < 1 ||
                o.sessionMinutes > kMaxSessionMinutes)
                return fail("--session-minutes: '" + v + "' is not a whole number of minutes from 1 to " +
                            std::to_string(kMaxSessionMinutes));
        } else if (arg == "--seed") {
            if (!value() || !ParseNumber(v, o.seed))
                return fail("--seed: '" + v + "' is not an unsigned integer");
        } else if (arg == "--players") {
            if (!value() || !ParsePlayers(v, o.goodShare))
                return fail("--players: '" + v + "' is not shares like good=70,bad=30 summing to 100");
        } else if (arg == "--remote-config" || arg == "--compare") {
            if (!value()) return fail(arg + " needs a file");
            // Checked while reading the options, so a mistyped file name ends the run before any
            // session starts.
            if (auto why = ProblemWithConfig(v)) return fail(arg + ": '" + v + "' " + *why);
            (arg == "--compare" ? o.compare : o.remoteConfig) = v;
        } else if (arg == "--user") {
            if (!value() || (v != "organic" && v != "paid"))
                return fail("--user: '" + v + "' is not 'organic' or 'paid'");
            o.paid = v == "paid";
        } else if (arg == "--pauses") {
            if (!value() || !ParseNumber(v, o.pauses) || o.pauses < 0 || o.pauses > kMaxPauses)
                return fail("--pauses: '" + v + "' is not a count from 0 to " + std::to_string(kMaxPauses));
        } else if (arg == "--report-dir") {
            if (!value()) return fail("--report-dir needs a folder");
            o.reportDir = v;
        } else {
            return fail("unknown option '" + arg + "' for --ad-report");
        }
    }
    // Tested after the loop, so the two options may come in either order.
    if (o.compare && !o.remoteConfig) return fail("--compare needs --remote-config to compare against");
    return out;
}

// Reads one JSON object per line. Lines of the "level" event become spans, the others raise the
// counters and leave marks for the timeline; only after all lines are read are the times sorted
// and the advertisements matched to result screens, since that needs each level's successor.
SessionCounts CountSession(const std::string& adRecord) {
    SessionCounts c;
    std::vector<double> atResultScreen;
    std::stringstream ads(adRecord);
    std::string line;
    while (std::getline(ads, line)) {
        auto parsed = JsonUtil::Parse(line);
        // A torn last line of a killed session is left out; every whole line counts.
        if (!parsed || !parsed->is_object()) continue;
        const Json& j = *parsed;
        const std::string format = j.value("format", "");
        const std::string event = j.value("event", "");
        const double t = j.value("t", 0.0);
        if (event == "level") {
            // Without an "end" the level gets zero length at its start. The `continue` keeps level
            // lines out of the marks and counters below.
            c.levelSpans.push_back({t, j.value("end", t), j.value("won", false)});
            continue;
        }
        // Every event that names a format leaves a mark, refreshes included, so the timeline can
        // show more marks than there are impressions.
        if (!format.empty()) c.marks.push_back({t, format});
        if (event == "shown") {
            c.fullScreenAt.push_back(t);
            if (IsResultScreen(j.value("placement", ""))) atResultScreen.push_back(t);
            if (format == "APPOPEN") {
                ++c.appOpen;
            } else if (format == "INTER") {
                ++c.interstitials;
                c.interstitialSpans.emplace_back(t, j.value("end", t));
                ++c.interstitialsBy[j.value("placement", "")];
            } else if (format == "REWARDED") {
                ++c.rewarded;
                if (j.value("rewarded", false)) ++c.rewardsPaid;
            }
        } else if (event == "view") {
            if (format == "BANNER") {
                ++c.banners;
                // A collapsible banner is counted in both numbers, so the collapsible count is a
                // part of the banner count and must not be added to it.
                if (j.value("placement", "") == "collapsible") ++c.collapsibleBanners;
            } else if (format == "MREC") {
                ++c.mrecs;
            } else if (format == "NATIVE") {
                ++c.natives;
            }
        } else if (event == "refresh" && format == "BANNER") {
            ++c.bannerRefreshes;
            if (j.value("placement", "") == "collapsible") ++c.collapsibleRefreshes;
        }
    }
    // The table subtracts neighbouring times, and the loop below takes the next element for the
    // next level, so all three lists must be in time order.
    std::sort(c.fullScreenAt.begin(), c.fullScreenAt.end());
    std::sort(c.interstitialSpans.begin(), c.interstitialSpans.end());
    std::sort(c.levelSpans.begin(), c.levelSpans.end(),
              [](const LevelSpan& a, const LevelSpan& b) { return a.start < b.start; });
    // A level's result screen lasts from its end to the next level's start.
    for (size_t i = 0; i < c.levelSpans.size(); ++i) {
        ++c.levels;
        if (c.levelSpans[i].won) ++c.won;
        const double from = c.levelSpans[i].end;
        // The last level has no successor, so its screen stays open without an end. The range is
        // half open: with levels at 0-60 and 70-130, an advertisement at 65 belongs to the first
        // level, one at 70 does not. A level counts once however many advertisements it had, which
        // keeps the percentage in the table at 100 or less.
        const double to = i + 1 < c.levelSpans.size() ? c.levelSpans[i + 1].start : 1e300;
        if (std::any_of(atResultScreen.begin(), atResultScreen.end(),
                        [&](double t) { return t >= from && t < to; }))
            ++c.resultScreensWithAd;
    }
    return c;
}

// Collects rows of ready-made cells first and writes the Markdown last. Header cells come from
// `names` and the others from `runs`, so both must have the same length and order.
std::string AdReportTable(const std::vector<std::string>& names,
                          const std::vector<std::vector<SessionCounts>>& runs, int sessionMinutes) {
    std::vector<std::pair<std::string, std::vector<std::string>>> rows;
    auto row = [&](const std::string& name, auto value) {
        std::vector<std::string> cells;
        for (const auto& run : runs)
            cells.push_back(value(run));
        rows.emplace_back(name, std::move(cells));
    };
    auto total = [](const std::vector<SessionCounts>& run, auto field) {
        double sum = 0;
        for (const auto& s : run)
            sum += field(s);
        return sum;
    };
    // Gives the sum and the mean: 12 over 8 sessions reads "12 (1.50 a session)". An empty run
    // shows a mean of 0 instead of dividing by zero.
    auto perSession = [&](const std::string& name, auto field) {
        row(name, [&](const std::vector<SessionCounts>& run) {
            const double sum = total(run, field);
            return Number(sum) + " (" + Number(run.empty() ? 0 : sum / run.size()) + " a session)";
        });
    };
    row("sessions (good / bad players)", [&](const std::vector<SessionCounts>& run) {
        const double good = total(run, [](const SessionCounts& s) { return s.good ? 1 : 0; });
        return Number(run.size()) + " (" + Number(good) + " / " + Number(run.size() - good) + ")";
    });
    perSession("levels played", [](const SessionCounts& s) { return s.levels; });
    perSession("levels won", [](const SessionCounts& s) { return s.won; });
    perSession("app-open", [](const SessionCounts& s) { return s.appOpen; });
    perSession("interstitials", [](const SessionCounts& s) { return s.interstitials; });
    // Gathers the placements of all configurations before adding rows, so a placement that only
    // one of them used still gets a cell in every column, with 0 for the others. The map keeps
    // these rows in name order.
    std::map<std::string, int> placements;
    for (const auto& run : runs)
        for (const auto& s : run)
            for (const auto& [p, n] : s.interstitialsBy)
                placements[p] += n;
    for (const auto& [placement, count] : placements)
        perSession("interstitials at " + (placement.empty() ? std::string("(none)") : placement),
                   [p = placement](const SessionCounts& s) {
                       auto it = s.interstitialsBy.find(p);
                       return it == s.interstitialsBy.end() ? 0 : it->second;
                   });
    perSession("rewarded shows", [](const SessionCounts& s) { return s.rewarded; });
    perSession("rewards paid", [](const SessionCounts& s) { return s.rewardsPaid; });
    perSession("banner impressions", [](const SessionCounts& s) { return s.banners; });
    perSession("banner refreshes", [](const SessionCounts& s) { return s.bannerRefreshes; });
    perSession("collapsible banner impressions", [](const SessionCounts& s) { return s.collapsibleBanners; });
    perSession("collapsible banner refreshes", [](const SessionCounts& s) { return s.collapsibleRefreshes; });
    perSession("MREC impressions", [](const SessionCounts& s) { return s.mrecs; });
    perSession("native impressions", [](const SessionCounts& s) { return s.natives; });
    // Measures within a session only, never from the end of one to the start of the next: shows at
    // 10, 40 and 100 give 30 and 60. A session with fewer than two shows adds nothing, and with no
    // gaps at all the row prints "-".
    auto gaps = [](const std::vector<SessionCounts>& run) {
        std::vector<double> g;
        for (const auto& s : run)
            for (size_t i = 1; i < s.fullScreenAt.size(); ++i)
                g.push_back(s.fullScreenAt[i] - s.fullScreenAt[i - 1]);
        return g;
    };
    row("seconds between full-screen ads (min / median)", [&](const std::vector<SessionCounts>& run) {
        const auto g = gaps(run);
        if (g.empty()) return std::string("-");
        return Number(*std::min_element(g.begin(), g.end())) + " / " + Number(Median(g));
    });
    row("seconds from an interstitial's close to the next (min)", [&](const std::vector<SessionCounts>& run) {
        // Starts at -1 for "none yet", which ends up as "-" in the cell. The gap runs from one
        // close to the next opening: spans 10-40 and 100-130 give 60, not 90.
        double least = -1;
        for (const auto& s : run)
            for (size_t i = 1; i < s.interstitialSpans.size(); ++i) {
                const double gap = s.interstitialSpans[i].first - s.interstitialSpans[i - 1].second;
                if (least < 0 || gap < least) least = gap;
            }
        return least < 0 ? std::string("-") : Number(least);
    });
    row("result screens with a full-screen ad", [&](const std::vector<SessionCounts>& run) {
        const double levels = total(run, [](const SessionCounts& s) { return s.levels; });
        const double shown = total(run, [](const SessionCounts& s) { return s.resultScreensWithAd; });
        // The share of levels, rounded to a whole per cent: 2 of 3 reads "67%". Without levels
        // there is nothing to divide by, so the cell is "-".
        return levels > 0 ? Number(std::round(100 * shown / levels)) + "%" : std::string("-");
    });
    auto fullScreen = [](const SessionCounts& s) { return static_cast<double>(s.fullScreenAt.size()); };
    row("full-screen ads per level", [&](const std::vector<SessionCounts>& run) {
        const double levels = total(run, [](const SessionCounts& s) { return s.levels; });
        return levels > 0 ? Number(total(run, fullScreen) / levels) : std::string("-");
    });
    row("full-screen ads per minute", [&](const std::vector<SessionCounts>& run) {
        // Uses the minutes asked for, not those reached: 10 sessions of 20 minutes divide by 200
        // even when one of them ended early.
        const double minutes = static_cast<double>(run.size()) * sessionMinutes;
        return minutes > 0 ? Number(total(run, fullScreen) / minutes) : std::string("-");
    });

    std::string table = "| |";
    for (const auto& n : names)
        table += " " + n + " |";
    table += "\n|---|";
    for (size_t i = 0; i < names.size(); ++i)
        table += "---|";
    table += "\n";
    for (const auto& [name, cells] : rows) {
        table += "| " + name + " |";
        for (const auto& cell : cells)
            table += " " + cell + " |";
        table += "\n";
    }
    return table;
}

// Keeps the numbers of each session, where the table only has totals. `ran` lets a reader leave
// out partial sessions, and a run without a matching name gets an empty one.
std::string AdReportJson(const std::vector<std::string>& names,
                         const std::vector<std::vector<SessionCounts>>& runs, int sessionMinutes) {
    Json out = Json::object();
    out["sessionMinutes"] = sessionMinutes;
    Json configs = Json::array();
    for (size_t i = 0; i < runs.size(); ++i) {
        Json sessions = Json::array();
        for (const auto& s : runs[i]) {
            Json spans = Json::array();
            for (const auto& [from, to] : s.interstitialSpans)
                spans.push_back({from, to});
            sessions.push_back({{"player", s.good ? "good" : "bad"},
                                {"ran", s.ran},
                                {"levels", s.levels},
                                {"won", s.won},
                                {"appOpen", s.appOpen},
                                {"interstitials", s.interstitials},
                                {"interstitialsByPlacement", s.interstitialsBy},
                                {"rewarded", s.rewarded},
                                {"rewardsPaid", s.rewardsPaid},
                                {"banners", s.banners},
                                {"bannerRefreshes", s.bannerRefreshes},
                                {"collapsibleRefreshes", s.collapsibleRefreshes},
                                {"collapsibleBanners", s.collapsibleBanners},
                                {"mrecs", s.mrecs},
                                {"natives", s.natives},
                                {"fullScreenAt", s.fullScreenAt},
                                {"interstitialSpans", spans}});
        }
        configs.push_back({{"name", i < names.size() ? names[i] : std::string()}, {"sessions", sessions}});
    }
    out["configurations"] = configs;
    return out.dump(1);
}

// Draws the first sessions of one run, each as a block with one row per advertisement format on a
// common time axis. Sizes, colours and rows come from the layout asset, with defaults for the
// sizes, so a new format needs only a new row there.
std::string AdTimelineSvg(const std::vector<SessionCounts>& sessions, int sessionMinutes) {
    auto look = Assets::LoadJson("adreport/timeline.json");
    // Indexing a missing "rows" yields null, which is no array, so a layout without rows also ends
    // in an empty text.
    if (!look || !look->is_object() || !(*look)["rows"].is_array()) return {};
    const Json& l = *look;
    const size_t shown = std::min(sessions.size(), static_cast<size_t>(std::max(0, l.value("sessions", 4))));
    const double width = l.value("width", 1200.0), label = l.value("labelWidth", 150.0);
    const double rowH = l.value("rowHeight", 16.0), gap = l.value("sessionGap", 18.0);
    const double markW = l.value("markWidth", 3.0), levelOpacity = l.value("levelOpacity", 0.18);
    const Json& rows = l["rows"];
    // Time away from the app lengthens a session past its minutes of play: the axis runs to the last mark.
    double seconds = std::max(1, sessionMinutes) * 60.0;
    for (size_t i = 0; i < shown; ++i) {
        for (const AdMark& m : sessions[i].marks)
            seconds = std::max(seconds, m.at);
        for (const LevelSpan& level : sessions[i].levelSpans)
            seconds = std::max(seconds, level.end);
    }
    // Rounds the axis up to whole minutes so that the last tick closes it: a last mark at 610
    // seconds gives 11 minutes, or 660 seconds.
    const int minutes = static_cast<int>(std::ceil(seconds / 60));
    seconds = minutes * 60.0;
    const double plot = width - label - 50;
    // Maps seconds to pixels. With width 1200 and label 150 the plot is 1000 wide, so half the
    // axis lands at 650. The clamp keeps times outside the axis at its edges.
    auto x = [&](double t) { return label + std::clamp(t / seconds, 0.0, 1.0) * plot; };
    const double block = gap + rowH * static_cast<double>(rows.size());
    const double height = 24 + block * static_cast<double>(shown);
    std::string svg;
    // Each `add` is cut at 511 characters, so a single element with its label and colour must stay
    // shorter than that.
    char buf[512];
    auto add = [&](const char* format, auto... args) {
        std::snprintf(buf, sizeof buf, format, args...);
        svg += buf;
    };
    add(R"(<svg xmlns="http://www.w3.org/2000/svg" width="%.0f" height="%.0f" font-family="sans-serif" font-size="11">)"
        "\n",
        width, height);
    svg += R"(<rect width="100%" height="100%" fill="#ffffff"/>)"
           "\n";
    // A tick a minute along the top.
    for (int m = 0; m <= minutes; ++m)
        add(R"(<line x1="%.1f" y1="14" x2="%.1f" y2="%.0f" stroke="#e0e0e0"/><text x="%.1f" y="11">%d min</text>)"
            "\n",
            x(m * 60.0), x(m * 60.0), height, x(m * 60.0) + 2, m);
    for (size_t i = 0; i < shown; ++i) {
        const SessionCounts& s = sessions[i];
        // The first 24 pixels hold the ticks, and each block begins with a gap for the session's
        // title. With five rows of 16 and a gap of 18 a block is 98 high, so the second session
        // starts at 140.
        const double top = 24 + block * static_cast<double>(i) + gap;
        add(R"(<text x="2" y="%.1f" font-weight="bold">session %zu (%s player)</text>)"
            "\n",
            top - 4, i + 1, s.good ? "good" : "bad");
        // Level backgrounds come before the marks because SVG paints in document order and they
        // would otherwise cover them. The minimum width of one pixel keeps very short levels
        // visible.
        for (const LevelSpan& level : s.levelSpans) {
            const std::string colour = l.value(level.won ? "levelWonColour" : "levelLostColour", "#888888");
            add(R"(<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" fill="%s" fill-opacity="%.2f"/>)"
                "\n",
                x(level.start), top, std::max(1.0, x(level.end) - x(level.start)), rowH * rows.size(),
                colour.c_str(), levelOpacity);
        }
        for (size_t r = 0; r < rows.size(); ++r) {
            const std::string format = rows[r].value("format", ""), name = rows[r].value("label", format);
            const std::string colour = rows[r].value("colour", "#000000");
            const double y = top + rowH * static_cast<double>(r);
            add(R"(<text x="12" y="%.1f">%s</text>)"
                "\n",
                y + rowH - 4, name.c_str());
            // Marks whose format has no row in the layout are not drawn.
            for (const AdMark& mark : s.marks)
                if (mark.format == format)
                    add(R"(<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" fill="%s"/>)"
                        "\n",
                        x(mark.at), y + 2, markW, rowH - 4, colour.c_str());
        }
    }
    svg += "</svg>\n";
    return svg;
}

namespace {

/// Remote values of a configuration file, or none; the file was checked when the options were read.
Json ConfigValues(const std::optional<std::string>& file) {
    if (!file) return Json::object();
    auto parsed = JsonUtil::ParseFile(*file);
    return parsed && parsed->is_object() ? *parsed : Json::object();
}

/// A remote value as a number of seconds, whether the file gives it as a number or as text.
std::optional<double> Seconds(const Json& values, const char* name) {
    auto it = values.find(name);
    if (it == values.end()) return std::nullopt;
    if (it->is_number()) return it->get<double>();
    double v = 0;
    // Text that is no number counts as absent, so the caller moves on to its next fallback.
    if (it->is_string() && ParseNumber(it->get<std::string>(), v)) return v;
    return std::nullopt;
}

/// The shipped default of a remote value, from the authored table.
std::optional<double> ShippedSeconds(const char* name) {
    auto table = Assets::LoadJson("remote/remote_variables.json");
    if (!table) return std::nullopt;
    for (const auto& info : (*table)["RemoteVariableInfos"])
        if (info.value("Name", "") == name && info.contains("DefaultValueLong"))
            return info["DefaultValueLong"].get<double>();
    return std::nullopt;
}

/// The files a configuration's sessions start with, written into `work` when the run needs its own.
std::optional<SessionSetup> Setup(const AdReportOptions& o, const std::optional<std::string>& config,
                                  const fs::path& work, int index) {
    SessionSetup setup;
    setup.remoteConfig = config;
    Json values = ConfigValues(config);
    // Takes the configuration's own value first, then the shipped default, then the 10 already in
    // `setup`, so pauses centre on the wait the sessions really use.
    setup.pauseCentre = Seconds(values, "time_pause_to_show_AOA")
                            .value_or(ShippedSeconds("time_pause_to_show_AOA").value_or(setup.pauseCentre));
    if (!o.paid) return setup;
    // A paid install: the desktop attribution reports the report's own media source, and the remote list
    // of paid sources holds it beside whatever the configuration lists.
    std::vector<std::string> sources;
    // The configuration's own list is kept and extended; when it is absent or cannot be read as a
    // list, the report's source stands alone.
    if (auto it = values.find("MEDIA_SOURCE_NON_ORGANIC"); it != values.end() && it->is_string())
        if (auto list = JsonUtil::ParseStringArray(it->get<std::string>())) sources = list.value();
    sources.push_back(kPaidSource);
    // The list is stored as JSON text inside a string, the same form it was read in above, not as
    // a JSON array.
    values["MEDIA_SOURCE_NON_ORGANIC"] = Json(sources).dump();
    // The index keeps the files of two compared configurations apart. The settings file needs
    // none, as its content is the same for both.
    const fs::path remote = work / ("remote-" + std::to_string(index) + ".json");
    const fs::path settings = work / "paid-settings.json";
    const Json attribution = {
        {"attribution", {{"conversionData", {{"af_status", "Non-organic"}, {"media_source", kPaidSource}}}}}};
    if (!DataFile::Replace(remote, values.dump()) || !DataFile::Replace(settings, attribution.dump()))
        return std::nullopt;
    setup.remoteConfig = remote.string();
    setup.settings = settings.string();
    return setup;
}

}  // namespace

// Runs the whole report and returns the exit code: 2 for options or a report folder that cannot be
// used, 1 when the work files cannot be made or a session did not finish, 0 when all sessions ran.
int RunAdReport(const std::vector<std::string>& args) {
    const AdReportParse parsed = ParseAdReportArgs(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "recess --ad-report: %s\n", parsed.error.c_str());
        return 2;
    }
    const AdReportOptions& o = parsed.options;
    std::error_code ec;
    const fs::path work = fs::temp_directory_path(ec) / ("recess-ad-report-" + std::to_string(getpid()));
    fs::create_directories(work, ec);
    if (ec) {
        std::fprintf(stderr, "recess --ad-report: cannot make a folder for the sessions: %s\n",
                     ec.message().c_str());
        return 1;
    }
    // Made and checked before the sessions, so an unusable folder does not cost a whole run.
    if (o.reportDir) {
        fs::create_directories(*o.reportDir, ec);
        if (ec || !fs::is_directory(*o.reportDir)) {
            std::fprintf(stderr, "recess --ad-report: --report-dir: '%s' is not a folder that can be made\n",
                         o.reportDir->c_str());
            return 2;
        }
    }
    std::vector<std::optional<std::string>> configs = {o.remoteConfig};
    if (o.compare) configs.push_back(o.compare);
    std::vector<std::string> names;
    std::vector<std::vector<SessionCounts>> runs;
    const auto start = std::chrono::steady_clock::now();
    int done = 0;
    const int total = o.sessions * static_cast<int>(configs.size());
    for (size_t i = 0; i < configs.size(); ++i) {
        names.push_back(configs[i] ? fs::path(*configs[i]).filename().string() : std::string("defaults"));
        std::optional<fs::path> keep;
        // Named by position, so two configuration files with the same file name do not mix their
        // sessions.
        if (o.reportDir) keep = fs::path(*o.reportDir) / ("config-" + std::to_string(i + 1));
        const auto setup = Setup(o, configs[i], work, static_cast<int>(i));
        if (!setup) {
            std::fprintf(stderr, "recess --ad-report: cannot write the sessions' files into %s\n",
                         work.c_str());
            fs::remove_all(work, ec);
            return 1;
        }
        runs.push_back(RunSessions(o, *setup, work / std::to_string(i), keep, done, total, start));
    }
    // Ends the progress line, which rewrites itself with a carriage return. The work folder can go
    // only now, as the sessions read their start files from it.
    std::fputs("\n", stderr);
    fs::remove_all(work, ec);
    int failed = 0;
    for (const auto& run : runs)
        for (const auto& s : run)
            failed += s.ran ? 0 : 1;
    const std::string table = AdReportTable(names, runs, o.sessionMinutes);
    // The table is the only thing sent to standard output, while progress and errors go to
    // standard error, so it can be redirected cleanly.
    std::fputs(table.c_str(), stdout);
    if (o.reportDir) {
        const fs::path dir(*o.reportDir);
        // The files are written in this order and the first failure skips the rest. `runs` has at
        // least one entry, as `configs` starts with one, and the timeline shows that first
        // configuration only, even when two are compared.
        if (!DataFile::Replace(dir / "report.md", table) ||
            !DataFile::Replace(dir / "report.json", AdReportJson(names, runs, o.sessionMinutes)) ||
            !DataFile::Replace(dir / "timeline.svg", AdTimelineSvg(runs.front(), o.sessionMinutes)))
            std::fprintf(stderr, "recess --ad-report: cannot write the report into %s\n", dir.c_str());
    }
    if (failed > 0) {
        std::fprintf(stderr,
                     "recess --ad-report: %d session(s) did not run to the end; their counts are partial\n",
                     failed);
        return 1;
    }
    return 0;
}
