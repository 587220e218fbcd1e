// Parsing of the `recess` command line; any problem is reported as text, never thrown.
#include "app/lib/CommandLine.h"

#include "platform/Settings.h"

#include <algorithm>
#include <charconv>
#include <filesystem>

namespace {

// Turns the argument list into launch options in one pass from left to right, stopping at the
// first problem and returning its text. ParseCommandLine checks each value as it reads it, with
// ParsePauses splitting the list of pauses, and leaves rules between two options until the loop is
// over, so their order on the command line does not matter. UsageText is written by hand apart
// from the parser, so a changed option has to be changed in both.
bool IsAddress(const std::string& s) {
    return s.rfind("http://", 0) == 0 || s.rfind("https://", 0) == 0;
}

/// Longest moment or time away a pause may give (seconds): a day.
constexpr double kMaxPauseSeconds = 86400;
// Checked before a pause is added, so the 1000th is accepted and one more fails the whole list.
constexpr size_t kMaxPauses = 1000;

/// "T:S,T:S": each a moment and a time away in seconds; sorted by moment.
bool ParsePauses(const std::string& text, std::vector<std::pair<double, double>>& out) {
    // The caller passes the options' own list, so a second --pause-at replaces the first instead
    // of adding to it. After a failure the list may still hold the items read before the bad one.
    out.clear();
    size_t from = 0;
    // The test is <= so that an empty last item is still read and refused. With "30:12," the size
    // is 6 and the second round starts at 6, finds no colon and fails. With "30:12,90:5" the size
    // is 10, the last round leaves from at 11, and the loop ends.
    while (from <= text.size()) {
        // When no comma is left, find gives npos; clamping it to the size makes the rest of the
        // text the last item.
        const size_t comma = std::min(text.find(',', from), text.size());
        const std::string item = text.substr(from, comma - from);
        const size_t colon = item.find(':');
        double at = 0, away = 0;
        // The ranges are written as a negated "inside" test because comparisons with NaN are
        // false: a NaN fails here, where a test for "below 0 or above the maximum" would let it
        // through.
        if (colon == std::string::npos || !ParseNumber(item.substr(0, colon), at) ||
            !ParseNumber(item.substr(colon + 1), away) || !(at >= 0 && at <= kMaxPauseSeconds) ||
            !(away >= 0 && away <= kMaxPauseSeconds) || out.size() >= kMaxPauses)
            return false;
        out.emplace_back(at, away);
        from = comma + 1;
    }
    // Pairs compare by moment first and by time away second, so "90:5,30:12" becomes 30:12, 90:5,
    // and equal moments put the shorter absence first.
    std::sort(out.begin(), out.end());
    return !out.empty();
}

}  // namespace

// A raw string, so spaces and line breaks print just as they stand here. The drawn rate's limits
// are typed out, while the parser takes them from constants; a change of those constants needs an
// edit here too.
std::string UsageText() {
    return R"(Usage: recess [options]

  --headless               run without a window, with simulated time
  --drawn-hz N             drawn frames a second (15..480; headless default 60, in a window the
                           display's rate); game logic runs at 60 frames a second whatever N is
  --seed S                 seed of the random generator (unsigned integer)
  --data-dir DIR           folder of the saved record and settings stores (one game at a time)
  --settings FILE          settings file (advertising units, keys, store addresses, ad test behaviour)
  --remote-config SOURCE   remote values from a JSON file or an http(s) address
  --frames N               run N drawn frames, then exit
  --screenshot FILE        write the last frame as a PNG image
  --autoplay[=good|bad]    let the autopilot play (good tries to win, bad plays to lose)
  --levels N               with --autoplay: stop after N finished levels
  --revive-accept P        with --autoplay=bad: accept a revive offer with a chance of P per cent,
                           drawn per offer from the seed (default: always decline)
  --scene crowd            run the fixed crowd scene for timing instead of the game
  --ad-log FILE            headless: record every advertisement seen on screen in FILE (JSON lines)
  --pause-at T:S[,T:S]     headless: leave the app at T simulated seconds for S seconds, then return
  --ad-report              count the advertisements of many headless sessions (a Markdown table):
                           --sessions N (20), --session-minutes M (10), --seed S,
                           --players good=70,bad=30, --user organic|paid, --pauses K (0),
                           --remote-config FILE [--compare FILE2],
                           --report-dir DIR (keeps each session's folder, the table, report.json
                           and timeline.svg)
  --print-record           print the stored player record and exit (status 1 when none is stored)
  --help                   show this text
)";
}

// A repeated option overwrites the earlier one: "--seed 1 --seed 2" leaves 2. --help does not end
// the loop, so a bad option after it is still reported.
ParseOutcome ParseCommandLine(const std::vector<std::string>& args) {
    ParseOutcome out;
    LaunchOptions& o = out.options;
    // The outcome returned on failure also carries the options read so far, so a caller has to
    // look at error before using them.
    auto fail = [&](std::string message) {
        out.error = std::move(message);
        return out;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Moves the loop past the value it takes. A following argument that starts with "--" is
        // not taken, so "--seed --headless" reports a missing seed. A single dash is taken, so
        // "--levels -3" gets as far as the number check and its clearer message.
        auto value = [&](std::string& v) {
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) return false;
            v = args[++i];
            return true;
        };
        std::string v;
        if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--print-record") {
            o.printRecord = true;
        } else if (arg == "--seed") {
            if (!value(v)) return fail("--seed needs a value");
            if (!ParseNumber(v, o.seed)) return fail("--seed: '" + v + "' is not an unsigned integer");
            // Tells a seed that was asked for from the default, even when the two numbers are
            // equal.
            o.seedGiven = true;
        } else if (arg == "--data-dir") {
            if (!value(v)) return fail("--data-dir needs a folder");
            std::error_code ec;
            // A path that does not exist yet is accepted; only something other than a folder in
            // its place is refused. The error code overloads keep file system errors from being
            // thrown.
            if (std::filesystem::exists(v, ec) && !std::filesystem::is_directory(v, ec))
                return fail("--data-dir: '" + v + "' exists and is not a folder");
            o.dataDir = v;
        } else if (arg == "--settings") {
            if (!value(v)) return fail("--settings needs a file");
            if (!std::filesystem::is_regular_file(v)) return fail("--settings: no such file '" + v + "'");
            if (auto why = Settings::ProblemWithFile(v)) return fail("--settings: '" + v + "' " + *why);
            o.settingsFile = v;
        } else if (arg == "--remote-config") {
            if (!value(v)) return fail("--remote-config needs a file or an http(s) address");
            // An address is judged by its prefix alone; whether it answers is not known at this
            // point.
            if (!IsAddress(v) && !std::filesystem::is_regular_file(v))
                return fail("--remote-config: '" + v + "' is neither a file nor an http(s) address");
            o.remoteConfig = v;
        } else if (arg == "--frames") {
            int64_t n = 0;
            if (!value(v)) return fail("--frames needs a count");
            if (!ParseNumber(v, n) || n <= 0) return fail("--frames: '" + v + "' is not a positive integer");
            o.frames = n;
        } else if (arg == "--drawn-hz") {
            int n = 0;
            if (!value(v)) return fail("--drawn-hz needs a rate");
            if (!ParseNumber(v, n) || n < kMinDrawnHz || n > kMaxDrawnHz)
                return fail("--drawn-hz: '" + v + "' is not a whole number from " +
                            std::to_string(kMinDrawnHz) + " to " + std::to_string(kMaxDrawnHz));
            o.drawnHz = n;
        } else if (arg == "--screenshot") {
            if (!value(v)) return fail("--screenshot needs a file name");
            o.screenshot = v;
        } else if (arg == "--autoplay" || arg == "--autoplay=good") {
            o.autoplay = AutoplayMode::Good;
        } else if (arg == "--autoplay=bad") {
            o.autoplay = AutoplayMode::Bad;
        } else if (arg.rfind("--autoplay=", 0) == 0) {
            // Must come after the exact matches for good and bad, which share this prefix. The
            // prefix is 11 characters long, so "--autoplay=fast" quotes 'fast'. The mode is never
            // read from the next argument: in "--autoplay bad", the word bad is reported as an
            // unknown option.
            return fail("--autoplay: '" + arg.substr(11) + "' is not 'good' or 'bad'");
        } else if (arg == "--scene") {
            if (!value(v)) return fail("--scene needs a name");
            if (v != "crowd") return fail("--scene: '" + v + "' is not a known scene (crowd)");
            o.scene = v;
        } else if (arg == "--ad-log") {
            if (!value(v)) return fail("--ad-log needs a file name");
            o.adLog = v;
        } else if (arg == "--pause-at") {
            if (!value(v)) return fail("--pause-at needs moments like 30:12,90:5");
            if (!ParsePauses(v, o.pauses))
                return fail("--pause-at: '" + v + "' is not moments like 30:12,90:5 (seconds from 0 to " +
                            std::to_string(static_cast<int>(kMaxPauseSeconds)) + ")");
        } else if (arg == "--revive-accept") {
            int n = 0;
            if (!value(v)) return fail("--revive-accept needs a per cent");
            if (!ParseNumber(v, n) || n < 0 || n > 100)
                return fail("--revive-accept: '" + v + "' is not a whole per cent from 0 to 100");
            o.reviveAcceptPercent = n;
        } else if (arg == "--levels") {
            int n = 0;
            if (!value(v)) return fail("--levels needs a count");
            if (!ParseNumber(v, n) || n <= 0) return fail("--levels: '" + v + "' is not a positive integer");
            o.levels = n;
        } else {
            return fail("unknown option '" + arg + "'");
        }
    }
    // These checks wait for the whole line, so "--pause-at 30:12 --headless" is as good as the
    // reverse order.
    if (!o.pauses.empty() && !o.headless) return fail("--pause-at only makes sense with --headless");
    if (o.levels && o.autoplay == AutoplayMode::Off) return fail("--levels only makes sense with --autoplay");
    // The last --autoplay given decides: "--autoplay=bad --revive-accept 50 --autoplay" ends in
    // good mode and is refused.
    if (o.reviveAcceptPercent && o.autoplay != AutoplayMode::Bad)
        return fail("--revive-accept only makes sense with --autoplay=bad");
    return out;
}
