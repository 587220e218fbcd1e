// Data folder files: a replaced file is the old one or the new one even when the writer is killed, appends
// stay within their bound and whole lines, and failures are logged once per file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "engine/base/Log.h"
#include "engine/base/ProcessState.h"
#include "engine/storage/DataFile.h"
#include "tests/engine/storage/FileBytes.h"

namespace fs = std::filesystem;

namespace {

std::string Text(const fs::path& p) {
    const std::vector<char> bytes = ReadBytes(p);
    return {bytes.begin(), bytes.end()};
}

size_t EntriesIn(const fs::path& dir) {
    size_t n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir))
        ++n;
    return n;
}

TEST(DataFile, ReplaceLeavesOnlyTheNewFile) {
    TempDir dir;
    const fs::path file = dir.path() / "answer.json";
    ASSERT_TRUE(DataFile::Replace(file, "first"));
    ASSERT_TRUE(DataFile::Replace(file, "second, longer"));
    EXPECT_EQ(Text(file), "second, longer");
    EXPECT_EQ(EntriesIn(dir.path()), 1u) << "a temporary file was left behind";
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::others_read, fs::perms::others_read);
}

TEST(DataFile, AFailedReplaceKeepsTheOldFileAndIsLoggedOnce) {
    ProcessState::ResetAll();
    TempDir dir;
    // A folder in the file's place cannot be renamed over: the write fails at the very last step.
    const fs::path file = dir.path() / "answer.json";
    fs::create_directories(file / "inside");
    LogCapture log;
    EXPECT_FALSE(DataFile::Replace(file, "new"));
    EXPECT_FALSE(DataFile::Replace(file, "newer"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "could not write " + file.string()));
    EXPECT_TRUE(fs::is_directory(file / "inside"));
    EXPECT_EQ(EntriesIn(dir.path()), 1u) << "the temporary file was left behind";
    // Another file is another report.
    EXPECT_FALSE(DataFile::Replace(dir.path() / "missing" / "x", "y"));
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

// A child replaces the file over and over with one of two contents of 1 MiB each and is killed at random
// moments: the file always holds one whole content. Writing in place would leave a mix or a cut file.
TEST(DataFile, AKilledReplaceLeavesTheOldOrTheNewContents) {
    TempDir dir;
    const fs::path file = dir.path() / "record";
    const std::string a(1 << 20, 'a');
    const std::string b(1 << 20, 'b');
    ASSERT_TRUE(DataFile::Replace(file, a));
    std::mt19937 rng(7);
    for (int kill = 0; kill < 12; ++kill) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            Debug::SetEcho(false);
            for (int i = 0;; ++i)
                if (!DataFile::Replace(file, i % 2 ? a : b)) _exit(2);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution(1, 60)(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer failed by itself";
        const std::string now = Text(file);
        ASSERT_TRUE(now == a || now == b) << "kill " << kill << " left " << now.size() << " bytes";
    }
}

TEST(DataFile, AppendsStayWithinTheirBound) {
    struct Case {
        const char* what;
        DataFile::WhenFull whenFull;
        const char* expected;
    };
    for (const Case c : {Case{"start afresh", DataFile::WhenFull::StartAfresh, "three\n"},
                         Case{"drop", DataFile::WhenFull::Drop, "one\ntwo\n"}}) {
        SCOPED_TRACE(c.what);
        ProcessState::ResetAll();
        TempDir dir;
        const fs::path file = dir.path() / "log";
        LogCapture log;
        EXPECT_TRUE(DataFile::AppendLine(file, "one", 10, c.whenFull));
        EXPECT_TRUE(DataFile::AppendLine(file, "two", 10, c.whenFull));
        EXPECT_EQ(Text(file), "one\ntwo\n");
        EXPECT_EQ(DataFile::AppendLine(file, "three", 10, c.whenFull),
                  c.whenFull == DataFile::WhenFull::StartAfresh);
        EXPECT_EQ(Text(file), c.expected);
        EXPECT_FALSE(DataFile::AppendLine(file, "far too long a line", 10, c.whenFull));
        EXPECT_EQ(Text(file), c.expected);
        EXPECT_EQ(log.Count(LogLevel::Warning), 1) << "the bound is told once per file";
        EXPECT_EQ(EntriesIn(dir.path()), 1u);
    }
}

// A file size limit stands in for a full disk: the append that no longer fits fails, leaves no cut line,
// and only the first failure is logged.
TEST(DataFile, AnAppendOnAFullDiskKeepsWholeLinesAndIsLoggedOnce) {
    ProcessState::ResetAll();
    TempDir dir;
    const fs::path file = dir.path() / "log";
    ASSERT_TRUE(DataFile::AppendLine(file, std::string(100, 'x'), 1 << 20));
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 150;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    LogCapture log;
    const bool first = DataFile::AppendLine(file, std::string(100, 'y'), 1 << 20);
    const bool second = DataFile::AppendLine(file, std::string(100, 'z'), 1 << 20);
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    EXPECT_EQ(Text(file), std::string(100, 'x') + "\n");
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "could not write " + file.string()));
}

TEST(DataFile, ReadsStopAtTheirBound) {
    TempDir dir;
    const fs::path file = dir.path() / "small.json";
    ASSERT_TRUE(DataFile::Replace(file, "{\"a\":1}"));
    std::string error;
    EXPECT_EQ(DataFile::ReadBounded(file, 7, error), "{\"a\":1}");
    EXPECT_FALSE(DataFile::ReadBounded(file, 6, error));
    EXPECT_NE(error.find("larger than 6 bytes"), std::string::npos) << error;
    EXPECT_FALSE(DataFile::ReadBounded("/dev/zero", 1 << 20, error)) << "an endless source was read";
    EXPECT_FALSE(DataFile::ReadBounded(dir.path() / "missing", 1 << 20, error));
}

}  // namespace
