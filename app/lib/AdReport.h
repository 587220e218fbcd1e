// `recess --ad-report`: many headless player sessions, each a fresh `recess` process, counting the
// advertisements every player saw under one remote configuration (or two, side by side).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct AdReportOptions {
    int sessions = 20;
    int sessionMinutes = 10;
    uint64_t seed = 1;
    /// Share of sessions played by the good autopilot, per cent; the rest play badly.
    int goodShare = 70;
    /// The attribution the placement policy reads: a paid install rather than an organic one.
    bool paid = false;
    /// Times each session leaves the app and comes back.
    int pauses = 0;
    std::optional<std::string> remoteConfig;
    std::optional<std::string> compare;
    std::optional<std::string> reportDir;
};

struct AdReportParse {
    AdReportOptions options;
    /// Empty when the command line is good.
    std::string error;
};

/// Parses the options after `--ad-report`; files are checked (present, JSON) here, so a bad one stops
/// the report before any session runs.
AdReportParse ParseAdReportArgs(const std::vector<std::string>& args);

/// A level played, in simulated seconds since the session's start.
struct LevelSpan {
    double start = 0;
    double end = 0;
    bool won = false;
};

/// One advertisement on screen: when, and its format ("INTER", "MREC", ...).
struct AdMark {
    double at = 0;
    std::string format;
};

/// What one session saw.
struct SessionCounts {
    bool good = true;
    bool ran = false;
    int levels = 0;
    int won = 0;
    int appOpen = 0;
    int interstitials = 0;
    std::map<std::string, int> interstitialsBy;
    int rewarded = 0;
    int rewardsPaid = 0;
    int banners = 0;
    int bannerRefreshes = 0;
    int collapsibleBanners = 0;
    int collapsibleRefreshes = 0;
    int mrecs = 0;
    int natives = 0;
    /// Simulated seconds at which each full-screen advertisement came on screen, in order.
    std::vector<double> fullScreenAt;
    /// Interstitials on screen: when each came and went (simulated seconds), in order.
    std::vector<std::pair<double, double>> interstitialSpans;
    /// Result screens (one a finished level) during which a full-screen advertisement came on screen.
    int resultScreensWithAd = 0;
    std::vector<LevelSpan> levelSpans;
    std::vector<AdMark> marks;
};

/// Counts a session from its record of advertisements and levels (JSON lines).
SessionCounts CountSession(const std::string& adRecord);

/// A timeline of `sessions` (a row per session and format, a mark per advertisement, levels shaded) as
/// an SVG document.
std::string AdTimelineSvg(const std::vector<SessionCounts>& sessions, int sessionMinutes);

/// The Markdown table of one or more configurations' sessions (a column each).
std::string AdReportTable(const std::vector<std::string>& names,
                          const std::vector<std::vector<SessionCounts>>& runs, int sessionMinutes);

/// The same counts as JSON: per configuration its totals' table rows and every session's counts.
std::string AdReportJson(const std::vector<std::string>& names,
                         const std::vector<std::vector<SessionCounts>>& runs, int sessionMinutes);

/// Runs the whole report; the exit status (0 done, 1 a session failed to run, 2 bad options).
int RunAdReport(const std::vector<std::string>& args);
