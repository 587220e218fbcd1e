// Child processes of the fault tests: spawned with posix_spawn, output in files, reaped on every path.
#include "tests/fault/RecessProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

// Launches a child program with its output sent to files, waits for it under a time limit, and
// turns its end into a value that tests can inspect. A RecessProcess spawns in its constructor;
// Running polls and keeps the wait status, which Kill and Wait rely on before Collect decodes it
// and reads the files. The prefix builders return command words to put before the executable, so
// that it runs with a full disk, a read-only folder or no network. They try the wrapper with a
// probe command first and give no prefix when that fails.
extern char** environ;

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

/// posix_spawnp of argv with `env` over this process's environment and output to the two files; -1 on
/// failure.
pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::pair<std::string, std::string>>& env,
            const fs::path& out, const fs::path& err) {
    std::map<std::string, std::string> merged;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        const size_t eq = entry.find('=');
        // Splits at the first '=' only, so "A=b=c" gives name A and value "b=c". Entries without
        // '=' are dropped.
        if (eq != std::string::npos) merged[entry.substr(0, eq)] = entry.substr(eq + 1);
    }
    for (const auto& [name, value] : env)
        merged[name] = value;
    std::vector<std::string> envText;
    for (const auto& [name, value] : merged)
        envText.push_back(name + "=" + value);
    // Pointers are taken only once envText is complete: a later push_back could move the strings
    // and leave them dangling. Both envText and args must outlive the spawn call.
    std::vector<char*> envp;
    for (std::string& e : envText)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> args = argv;
    std::vector<char*> argp;
    for (std::string& a : args)
        argp.push_back(a.data());
    argp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, argp[0], &actions, nullptr, argp.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

/// Runs a short helper command to its end with no output; true when it exits 0.
bool Succeeds(const std::vector<std::string>& argv) {
    const pid_t pid = Spawn(argv, {}, "/dev/null", "/dev/null");
    if (pid <= 0) return false;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The folder travels as $1 rather than inside the script text, so spaces in it do no harm. The
// bind mount comes first because the read-only remount needs a mount point. After shift, exec
// replaces the shell with the real command, so a signal sent to the spawned pid reaches that
// command and its exit status comes back unchanged.
std::vector<std::string> ReadOnlyMountPrefix(const fs::path& dir) {
    return {
        "unshare", "-m",
        "--",      "sh",
        "-c",      "mount --bind \"$1\" \"$1\" && mount -o remount,bind,ro \"$1\" && shift && exec \"$@\"",
        "sh",      dir.string()};
}

}  // namespace

std::string ProcessEnd::Describe() const {
    if (!started) return "could not be started";
    if (!ended) return "still running at the hang guard (killed)";
    if (exited) return "status " + std::to_string(exitCode);
    return "signal " + std::to_string(signal);
}

// Counts finished levels: "level 3 result win 12" counts, while a line that stops right after
// "win" does not, as the trailing space is part of the match.
int ProcessEnd::ResultLines() const {
    std::istringstream in(out);
    int n = 0;
    for (std::string line; std::getline(in, line);)
        if (line.rfind("level ", 0) == 0 && (line.find(" result win ") != std::string::npos ||
                                             line.find(" result lose ") != std::string::npos))
            ++n;
    return n;
}

int ProcessEnd::ErrorLines(const std::string& text) const {
    std::istringstream in(err);
    int n = 0;
    for (std::string line; std::getline(in, line);)
        if (line.rfind("[error]", 0) == 0 && line.find(text) != std::string::npos) ++n;
    return n;
}

std::string RecessProcess::Executable() {
    return RECESS_EXECUTABLE;
}

RecessProcess::RecessProcess(const Launch& launch) {
    std::vector<std::string> argv = launch.prefix;
    argv.push_back(Executable());
    argv.insert(argv.end(), launch.args.begin(), launch.args.end());
    pid_ = Spawn(argv, launch.env, outputDir_.path() / "out.txt", outputDir_.path() / "err.txt");
}

RecessProcess::~RecessProcess() {
    if (Running()) Kill();
}

// Reaps the child as soon as it is seen to have ended. The stored status then stops further
// waitpid calls on a pid the system may have reused.
bool RecessProcess::Running() {
    if (pid_ <= 0 || status_) return false;
    int status = 0;
    const pid_t r = waitpid(pid_, &status, WNOHANG);
    if (r == pid_) status_ = status;
    return r == 0;
}

ProcessEnd RecessProcess::Kill() {
    if (Running()) {
        // Running has just found the child unreaped, so the pid still belongs to it even if it
        // exits before the signal arrives.
        kill(pid_, SIGKILL);
        int status = 0;
        if (waitpid(pid_, &status, 0) == pid_) status_ = status;
    }
    return Collect();
}

ProcessEnd RecessProcess::Wait(double guardSeconds) {
    const auto guard = std::chrono::steady_clock::now() + std::chrono::duration<double>(guardSeconds);
    while (Running() && std::chrono::steady_clock::now() < guard)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (Running()) {
        ProcessEnd end = Kill();
        // Kill has recorded a status, which would read as an ordinary death by signal; clearing
        // ended lets Describe report the hang instead.
        end.ended = false;
        return end;
    }
    return Collect();
}

ProcessEnd RecessProcess::Collect() {
    ProcessEnd end;
    end.started = started();
    end.ended = status_.has_value();
    if (status_) {
        end.exited = WIFEXITED(*status_);
        // A child ended by SIGKILL gives exited false, exitCode -1 and signal 9; a normal exit
        // gives its code and signal 0.
        end.exitCode = end.exited ? WEXITSTATUS(*status_) : -1;
        end.signal = WIFSIGNALED(*status_) ? WTERMSIG(*status_) : 0;
    }
    end.out = ReadAll(outputDir_.path() / "out.txt");
    end.err = ReadAll(outputDir_.path() / "err.txt");
    return end;
}

ProcessEnd RunRecess(const Launch& launch, double guardSeconds) {
    RecessProcess child(launch);
    return child.Wait(guardSeconds);
}

std::vector<std::string> AutoplayArgs(const fs::path& dataDir, int levels, bool good, uint64_t seed) {
    return {"--headless", good ? "--autoplay=good" : "--autoplay=bad",
            "--levels",   std::to_string(levels),
            "--seed",     std::to_string(seed),
            "--data-dir", dataDir.string()};
}

bool CommandWorks(const std::vector<std::string>& argv) {
    return Succeeds(argv);
}

std::optional<std::vector<std::string>> FullDiskPrefix(const fs::path& dir) {
    // The folder's files are copied onto a small tmpfs mounted over it in a private mount namespace, then a
    // filler takes every block left; the child sees the disk full, the folder outside stays as it was.
    static const char* kScript =
        "set -e; d=\"$1\"; shift; t=$(mktemp -d); cp -a \"$d/.\" \"$t/\"; "
        "mount -t tmpfs -o size=512k tmpfs \"$d\"; cp -a \"$t/.\" \"$d/\"; rm -rf \"$t\"; "
        "dd if=/dev/zero of=\"$d/.filler\" bs=4k 2>/dev/null || true; exec \"$@\"";
    std::vector<std::string> prefix = {"unshare", "-m", "--", "sh", "-c", kScript, "sh", dir.string()};
    if (geteuid() != 0) return std::nullopt;
    // The probe succeeds only when the wrapper works and a byte written inside it finds no room.
    std::vector<std::string> probe = prefix;
    // The folder is $0 of the inner shell. If the copied files exceed the 512k, set -e ends the
    // script early and the probe fails too.
    probe.insert(probe.end(), {"sh", "-c", "! printf x 2>/dev/null >\"$0/.probe\"", dir.string()});
    if (!Succeeds(probe)) return std::nullopt;
    return prefix;
}

std::optional<std::vector<std::string>> NoNetworkPrefix() {
    // Without privileges a user namespace may still allow a network namespace of one's own.
    static const std::optional<std::vector<std::string>> prefix =
        []() -> std::optional<std::vector<std::string>> {
        // The plain form is tried first; -r maps the user to root in a new user namespace. The
        // static keeps the outcome, even a failed one, so probing happens once per process.
        for (std::vector<std::string> candidate : {std::vector<std::string>{"unshare", "-n", "--"},
                                                   std::vector<std::string>{"unshare", "-r", "-n", "--"}}) {
            std::vector<std::string> probe = candidate;
            probe.push_back("true");
            if (Succeeds(probe)) return candidate;
        }
        return std::nullopt;
    }();
    return prefix;
}

ReadOnlyFolder::ReadOnlyFolder(const fs::path& dir) : dir_(dir) {
    if (geteuid() != 0) {
        chmodded_ = chmod(dir.c_str(), 0555) == 0;
        // An empty prefix means the folder is read-only and no wrapper is needed; an unset one
        // means it could not be made so. Root takes the mount route because permission bits do not
        // stop it.
        if (chmodded_) prefix_ = std::vector<std::string>{};
        return;
    }
    // The probe succeeds only when the wrapper works and a write inside it is refused.
    std::vector<std::string> probe = ReadOnlyMountPrefix(dir);
    probe.insert(probe.end(), {"sh", "-c", "! touch \"$0/.probe\" 2>/dev/null", dir.string()});
    if (Succeeds(probe)) prefix_ = ReadOnlyMountPrefix(dir);
}

ReadOnlyFolder::~ReadOnlyFolder() {
    // Only the chmod needs undoing here, as the mount exists just in the namespace of the wrapped
    // command.
    if (chmodded_) chmod(dir_.c_str(), 0755);
}
