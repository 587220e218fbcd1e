// The `recess` command line: every option, its checks, and the usage text.
#pragma once

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

enum class AutoplayMode { Off, Good, Bad };

/// Drawn rates the command line takes: below 15 a drawn frame would need more catch-up logic frames than
/// the engine runs, so the game would slow down.
inline constexpr int kMinDrawnHz = 15;
inline constexpr int kMaxDrawnHz = 480;

struct LaunchOptions {
    bool headless = false;
    uint64_t seed = 0;
    bool seedGiven = false;
    std::optional<std::string> dataDir;
    std::optional<std::string> settingsFile;
    /// A JSON file path or an http(s) address.
    std::optional<std::string> remoteConfig;
    std::optional<int64_t> frames;
    /// Drawn frames a second; unset: 60 headless, the display's rate in a window.
    std::optional<int> drawnHz;
    std::optional<std::string> screenshot;
    AutoplayMode autoplay = AutoplayMode::Off;
    std::optional<int> levels;
    /// With --autoplay=bad: the chance in per cent that the autopilot accepts a revive offer, drawn per offer
    /// from the seed (unset: it always declines).
    std::optional<int> reviveAcceptPercent;
    /// A named scene instead of the game ("crowd").
    std::optional<std::string> scene;
    bool printRecord = false;
    /// Appends every advertisement seen through to the end to this file, one JSON line each.
    std::optional<std::string> adLog;
    /// Headless: (simulated seconds since start, seconds away) at which the player leaves the app and
    /// comes back, in order of time.
    std::vector<std::pair<double, double>> pauses;
    bool help = false;
};

struct ParseOutcome {
    LaunchOptions options;
    /// Empty when the command line is good; otherwise what was wrong, for standard error.
    std::string error;
};

/// The whole of `text` as a number of type T (no sign for unsigned types, no spaces, no trailing text).
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    if (text.empty()) return false;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

ParseOutcome ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();
