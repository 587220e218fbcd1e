// Runs a child program to its end (or a time limit) and reports its exit, its wall and CPU time and its
// peak resident memory, as measured by the kernel for that child alone.
#pragma once

#include <string>
#include <vector>

/// The argument that makes recess_bench a small go-between: it runs the rest of its arguments as a
/// program and prints that program's usage (see RunChildMeasured).
inline constexpr const char* kChildUsageArg = "--child-usage";

struct ChildResult {
    /// False when the program could not be started (`error` says why).
    bool started = false;
    /// The time limit passed and the child was killed.
    bool timedOut = false;
    /// The exit status, or -1 when a signal ended the child (`signal` names it).
    int exitCode = -1;
    int signal = 0;
    double wallSeconds = 0;
    /// User plus system time of the child and all its threads, in seconds.
    double cpuSeconds = 0;
    /// Peak resident set size in KiB (the kernel's ru_maxrss).
    long peakRssKiB = 0;
    /// Standard output and standard error together (the last 64 KiB of them).
    std::string output;
    std::string error;

    bool ok() const { return started && !timedOut && exitCode == 0; }
    /// A one-line account of a failed run, for a benchmark's error message.
    std::string Describe() const;
};

/// Runs `argv` (argv[0] is the program's path, not looked up in PATH) with the current environment, its
/// standard output and error captured; kills it and everything it started once `timeoutSeconds` of wall
/// time pass. Trap: the peak memory of a child of a large process is at least that process's resident
/// size when it spawned (the kernel counts the copied or shared address space until the exec); use
/// RunChildMeasured for memory.
ChildResult RunChild(const std::vector<std::string>& argv, double timeoutSeconds);

/// RunChild through a freshly started recess_bench go-between, so that `peakRssKiB`, `cpuSeconds` and the
/// exit are the program's own, whatever this process has grown to.
ChildResult RunChildMeasured(const std::vector<std::string>& argv, double timeoutSeconds);

/// The go-between's side: runs `argv` with this process's standard streams, then prints one line
/// "child_usage peak_rss_kib N cpu_s S exit E signal G" and returns 0 (1 when it could not start it).
int RunAndReportUsage(const std::vector<std::string>& argv);

/// The absolute path of the running executable; empty when it cannot be read.
std::string SelfExecutable();

/// A fresh, empty folder under the system's temporary folder, removed when the value dies.
class TempDir {
public:
    explicit TempDir(const std::string& prefix);
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    /// Empty when the folder could not be made.
    const std::string& path() const { return path_; }

private:
    std::string path_;
};
