// Runs the `recess` executable as a child process: arguments, extra environment, captured output, hang guard.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/TempDir.h"

/// What to start: `prefix` (a wrapper such as `unshare -n`) comes before the executable.
struct Launch {
    std::vector<std::string> args;
    std::vector<std::pair<std::string, std::string>> env;
    std::vector<std::string> prefix;
};

/// How a child ended, with everything it wrote.
struct ProcessEnd {
    /// False when the executable could not be started at all.
    bool started = false;
    /// False when the hang guard ran out and the child had to be killed.
    bool ended = false;
    bool exited = false;
    int exitCode = -1;
    int signal = 0;
    std::string out;
    std::string err;

    /// "status 0", "signal 9", "still running at the hang guard (killed)", for failure messages.
    std::string Describe() const;
    /// Lines of standard output that start with "level " and report a result.
    int ResultLines() const;
    /// Lines of standard error at "[error]" level that contain `text`.
    int ErrorLines(const std::string& text = "") const;
};

/// Real seconds a child may run before it is taken for hung: a guard against a hang, not a measurement;
/// a one-level headless run takes a few seconds even in a sanitizer build.
inline constexpr double kHangGuardSeconds = 240;

class RecessProcess {
public:
    /// The executable under test.
    static std::string Executable();

    /// Starts the child; its output goes to files in a folder of its own.
    explicit RecessProcess(const Launch& launch);
    /// Kills a child still running.
    ~RecessProcess();
    RecessProcess(const RecessProcess&) = delete;
    RecessProcess& operator=(const RecessProcess&) = delete;

    bool started() const { return pid_ > 0; }
    /// True while the child has not ended (reaps it when it has).
    bool Running();
    /// SIGKILL, then reaps it.
    ProcessEnd Kill();
    /// Waits for the end, killing the child after `guardSeconds` of real time.
    ProcessEnd Wait(double guardSeconds = kHangGuardSeconds);

private:
    ProcessEnd Collect();

    TempDir outputDir_;
    pid_t pid_ = -1;
    std::optional<int> status_;
};

/// Starts, waits and collects in one call.
ProcessEnd RunRecess(const Launch& launch, double guardSeconds = kHangGuardSeconds);

/// Headless autoplay arguments: `--headless --autoplay[=bad] --levels N --seed S --data-dir D`.
std::vector<std::string> AutoplayArgs(const std::filesystem::path& dataDir, int levels, bool good,
                                      uint64_t seed = 11);

/// True when a helper command (a wrapper such as `prlimit`) runs and exits 0 here.
bool CommandWorks(const std::vector<std::string>& argv);

/// A wrapper that runs the child without any network (a fresh network namespace); nullopt when this
/// machine does not allow one.
std::optional<std::vector<std::string>> NoNetworkPrefix();

/// A wrapper under which `dir` is on a full disk for the child (its files copied onto a small full tmpfs in
/// a private mount namespace; what the child writes is lost with it); nullopt unless running as root with
/// mount namespaces.
std::optional<std::vector<std::string>> FullDiskPrefix(const std::filesystem::path& dir);

/// Makes `dir` unwritable for the child: a read-only bind mount in a private mount namespace when running
/// as root (root ignores permissions), else permissions 0555 (restored at scope end). `prefix()` is nullopt
/// when neither works here.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const std::filesystem::path& dir);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    const std::optional<std::vector<std::string>>& prefix() const { return prefix_; }

private:
    std::filesystem::path dir_;
    bool chmodded_ = false;
    std::optional<std::vector<std::string>> prefix_;
};
