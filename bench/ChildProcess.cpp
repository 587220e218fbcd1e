// Child processes through posix_spawn, reaped with wait4 so the rusage is the child's own.
#include "bench/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <system_error>
#include <thread>

// Starts a program, waits for it and turns its wait status, rusage and output into a ChildResult.
// RunChild does this directly: Spawn points the child's output at an unlinked temporary file, Reap
// waits and enforces the limit, and ReadTail reads the file afterwards. RunChildMeasured adds a
// process in between: it calls RunChild on this same executable, whose RunAndReportUsage spawns
// the real program and prints a tagged usage line last. RunChildMeasured then cuts that line off
// the output and lets its numbers replace the go-between's own.
extern char** environ;

namespace {

constexpr size_t kOutputKept = 64 * 1024;
// Written by RunAndReportUsage and searched for by RunChildMeasured, so both sides must agree on
// it.
constexpr const char* kUsageTag = "child_usage";

std::string ReadTail(int fd) {
    std::string out;
    const off_t size = lseek(fd, 0, SEEK_END);
    if (size <= 0) return out;
    // Only the end is kept: for 100,000 bytes reading starts at 34,464 and returns 65,536. The
    // usage line is printed last, so it survives the cut.
    const off_t from = size > static_cast<off_t>(kOutputKept) ? size - static_cast<off_t>(kOutputKept) : 0;
    out.resize(static_cast<size_t>(size - from));
    size_t got = 0;
    while (got < out.size()) {
        // pread may return less than asked, so the loop continues at from + got; an error or early
        // end leaves a shorter string, trimmed below.
        const ssize_t n = pread(fd, out.data() + got, out.size() - got, from + static_cast<off_t>(got));
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    out.resize(got);
    return out;
}

double Seconds(const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
}

/// Starts `argv`; `outputFd` >= 0 takes its standard output and error. `ownGroup` puts it at the head of
/// a new process group, so a kill reaches whatever it starts. Returns the pid, or 0 with `error` set.
pid_t Spawn(const std::vector<std::string>& argv, int outputFd, bool ownGroup, std::string& error) {
    if (argv.empty()) {
        error = "no program";
        return 0;
    }
    // The pointers borrow the strings of argv, which must stay unchanged until posix_spawn
    // returns. The list has to end with a null pointer.
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (outputFd >= 0) {
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        // Both streams become duplicates of one descriptor and share its file offset, so output
        // and errors follow each other instead of overwriting.
        posix_spawn_file_actions_adddup2(&actions, outputFd, STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, outputFd, STDERR_FILENO);
    }
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    if (ownGroup) {
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
        // Group 0 means a group whose id is the child's own pid, which is what lets Reap address
        // it as -pid.
        posix_spawnattr_setpgroup(&attributes, 0);
    }
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, args[0], &actions, &attributes, args.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number itself, so the message is built from that value and not
    // from errno.
    if (spawned != 0) {
        error = argv[0] + ": " + std::strerror(spawned);
        return 0;
    }
    return pid;
}

/// Waits for `pid`, killing its process group after `timeoutSeconds` (negative: no limit); fills the exit,
/// the times and the peak memory.
void Reap(pid_t pid, double timeoutSeconds, ChildResult& result) {
    const auto start = std::chrono::steady_clock::now();
    int status = 0;
    rusage usage{};
    bool reaped = false;
    for (;;) {
        // Without a limit the call blocks until the child ends. With one it polls, and a return of
        // 0 means the child is still running.
        const pid_t done = wait4(pid, &status, timeoutSeconds < 0 ? 0 : WNOHANG, &usage);
        if (done == pid) {
            reaped = true;
            break;
        }
        if (done < 0 && errno != EINTR) {
            result.error = std::string("wait4: ") + std::strerror(errno);
            break;
        }
        if (done < 0) continue;
        const double elapsed =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // After the kill the loop keeps polling, since the child must still be reaped to collect
        // its status and usage; timedOut keeps the signal from being sent twice.
        if (!result.timedOut && elapsed > timeoutSeconds) {
            kill(-pid, SIGKILL);
            result.timedOut = true;
        }
        // The pause keeps polling from occupying a core, at the price of noticing an exit about 2
        // ms late, which wallSeconds includes.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // At most one of these two applies, so a child ended by a signal keeps exitCode at -1, which
    // Describe relies on.
    if (reaped && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    if (reaped && WIFSIGNALED(status)) result.signal = WTERMSIG(status);
    result.cpuSeconds = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
    result.peakRssKiB = usage.ru_maxrss;
}

}  // namespace

std::string ChildResult::Describe() const {
    if (!started) return "could not start: " + error;
    if (timedOut) return "killed after the time limit";
    // The last non-empty output line usually says what went wrong.
    std::string last;
    // For "a\nb\n\n" end is 2, the newline before it is at 1, and last becomes "b". Output of
    // nothing but line ends leaves last empty.
    const size_t end = output.find_last_not_of("\r\n");
    if (end != std::string::npos) {
        const size_t newline = output.rfind('\n', end);
        const size_t begin = newline == std::string::npos ? 0 : newline + 1;
        last = output.substr(begin, end - begin + 1);
    }
    const std::string why = exitCode >= 0 ? "exit status " + std::to_string(exitCode)
                                          : std::string("signal ") + strsignal(signal);
    return last.empty() ? why : why + ": " + last;
}

ChildResult RunChild(const std::vector<std::string>& argv, double timeoutSeconds) {
    ChildResult result;
    // mkstemp writes the final name into this array, so it must be writable. A file, unlike a
    // pipe, cannot fill up and block a child whose output is read only after it has ended.
    char outputName[] = "/tmp/recess-bench-child-XXXXXX";
    const int outputFd = mkstemp(outputName);
    if (outputFd < 0) {
        result.error = std::string("no temporary file: ") + std::strerror(errno);
        return result;
    }
    unlink(outputName);  // the descriptor keeps it until we are done
    const pid_t pid = Spawn(argv, outputFd, true, result.error);
    if (pid > 0) {
        result.started = true;
        Reap(pid, timeoutSeconds, result);
        result.output = ReadTail(outputFd);
    }
    close(outputFd);
    return result;
}

ChildResult RunChildMeasured(const std::vector<std::string>& argv, double timeoutSeconds) {
    // argv follows the go-between's flag unchanged, so its first entry is still the program's
    // path.
    std::vector<std::string> wrapped{SelfExecutable(), kChildUsageArg};
    wrapped.insert(wrapped.end(), argv.begin(), argv.end());
    ChildResult result = RunChild(wrapped, timeoutSeconds);
    // A killed go-between has printed no usage line, so the result is returned as RunChild left
    // it.
    if (!result.started || result.timedOut) return result;
    // The last match is taken because the program may print the same word itself. With no match,
    // an exit status of 0 is turned into 1 so that ok() cannot report success without figures.
    const size_t at = result.output.rfind(kUsageTag);
    if (at == std::string::npos) {
        // The go-between's own exit and message stand.
        if (result.exitCode == 0) result.exitCode = 1;
        return result;
    }
    std::istringstream line(result.output.substr(at + std::strlen(kUsageTag)));
    std::string key;
    double cpu = 0;
    long rss = 0;
    int exitCode = -1, signal = 0;
    // Each key is followed by its value, as in "peak_rss_kib 2048 cpu_s 0.120 exit 0 signal 0".
    while (line >> key) {
        if (key == "peak_rss_kib") line >> rss;
        if (key == "cpu_s") line >> cpu;
        if (key == "exit") line >> exitCode;
        if (key == "signal") line >> signal;
    }
    result.output.erase(at);
    // The report begins with a newline so the tag starts a line even after unfinished output.
    // Program output "done\n" arrives as "done\n\n" before the tag and becomes "done\n" again.
    if (!result.output.empty() && result.output.back() == '\n') result.output.pop_back();  // the go-between's
    result.peakRssKiB = rss;
    result.cpuSeconds = cpu;
    result.exitCode = exitCode;
    result.signal = signal;
    return result;
}

int RunAndReportUsage(const std::vector<std::string>& argv) {
    ChildResult result;
    // The program inherits this process's streams and stays in its group, so the group kill in
    // RunChild's Reap reaches it too.
    const pid_t pid = Spawn(argv, -1, false, result.error);
    if (pid <= 0) {
        std::fprintf(stderr, "%s\n", result.error.c_str());
        return 1;
    }
    // Reaping first means the program has ended before the usage line is written.
    Reap(pid, -1, result);
    std::fflush(stdout);
    std::printf("\n%s peak_rss_kib %ld cpu_s %.3f exit %d signal %d\n", kUsageTag, result.peakRssKiB,
                result.cpuSeconds, result.exitCode, result.signal);
    std::fflush(stdout);
    return 0;
}

std::string SelfExecutable() {
    std::error_code ec;
    auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : path.string();
}

TempDir::TempDir(const std::string& prefix) {
    std::error_code ec;
    // mkdtemp replaces the six X's in place, so the pattern then holds the real path. path_ is set
    // only on success.
    std::string pattern = (std::filesystem::temp_directory_path(ec) / (prefix + "-XXXXXX")).string();
    if (ec) pattern = "/tmp/" + prefix + "-XXXXXX";
    if (mkdtemp(pattern.data())) path_ = pattern;
}

TempDir::~TempDir() {
    if (path_.empty()) return;
    // The error_code overload reports a failed removal through ec instead of throwing, which a
    // destructor must not do.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}
