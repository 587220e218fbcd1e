// The `recess` command line: every option, its checks, and the usage text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

enum class AutoplayMode { Off, Good, Bad };

struct LaunchOptions {
    bool headless = false;
    uint64_t seed = 0;
    bool seedGiven = false;
    std::optional<std::string> dataDir;
    std::optional<std::string> settingsFile;
    /// A JSON file path or an http(s) address.
    std::optional<std::string> remoteConfig;
    std::optional<int64_t> frames;
    std::optional<std::string> screenshot;
    AutoplayMode autoplay = AutoplayMode::Off;
    std::optional<int> levels;
    /// A named scene instead of the game ("crowd").
    std::optional<std::string> scene;
    bool printRecord = false;
    bool help = false;
};

struct ParseOutcome {
    LaunchOptions options;
    /// Empty when the command line is good; otherwise what was wrong, for standard error.
    std::string error;
};

ParseOutcome ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();
