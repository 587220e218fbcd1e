// Every write a store reported as done survives the process being killed (SIGKILL) right after it.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/storage/Storage.h"
#include "tests/engine/storage/FileBytes.h"

namespace {

std::string KeyOf(int i) {
    return "w" + std::to_string(i);
}
int32_t IntValueOf(int i) {
    return i * 7 + 3;
}
std::string TextValueOf(int i) {
    return "value " + std::to_string(i);
}

/// Runs in the forked child: writes index after index from `first`, alternating the two stores, and reports
/// each index over the pipe once its write call has returned. Ends only by being killed (or on a failure).
[[noreturn]] void WriteUntilKilled(const std::filesystem::path& dir, int first, int reportFd) {
    Debug::SetEcho(false);
    auto storage = Storage::Open(dir);
    if (storage->inMemory()) _exit(4);
    for (int i = first; i < first + 100'000; ++i) {
        const bool ok = i % 2 == 0 ? storage->prefs().SetInt(KeyOf(i), IntValueOf(i))
                                   : storage->save().SetString(KeyOf(i), TextValueOf(i));
        if (!ok) _exit(2);
        if (write(reportFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(3);
    }
    _exit(0);
}

enum class Report { Index, End, Silent };

/// Reads one reported index. Silent when nothing came for a long while: a guard against hanging, not a
/// measurement.
Report ReadReport(int fd, int& index) {
    char buffer[sizeof(int)];
    size_t got = 0;
    while (got < sizeof buffer) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 30'000) <= 0) return Report::Silent;
        const ssize_t n = read(fd, buffer + got, sizeof buffer - got);
        if (n <= 0) return Report::End;
        got += static_cast<size_t>(n);
    }
    std::memcpy(&index, buffer, sizeof index);
    return Report::Index;
}

TEST(StorageDurability, EveryReportedWriteSurvivesSigkill) {
    TempDir dir;
    std::vector<int> reported;
    int next = 0;
    constexpr int kKills = 6;
    for (int round = 0; round < kKills; ++round) {
        SCOPED_TRACE(round);
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            WriteUntilKilled(dir.path(), next, fds[1]);
        }
        close(fds[1]);

        // Varied so the kills land at different points of the log's life.
        const int killAfter = 5 + round * 9;
        int seen = 0;
        int index = 0;
        Report r = Report::Index;
        while (seen < killAfter && (r = ReadReport(fds[0], index)) == Report::Index) {
            reported.push_back(index);
            ++seen;
        }
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // Reports still in the pipe were made after their writes returned, so they count too.
        while (ReadReport(fds[0], index) == Report::Index)
            reported.push_back(index);
        close(fds[0]);

        ASSERT_NE(r, Report::Silent) << "the writer stopped reporting";
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer ended by itself with status " << status;
        ASSERT_GE(seen, killAfter);
        next = reported.back() + 1;
    }

    LogCapture log;
    auto storage = Storage::Open(dir.path());
    ASSERT_FALSE(storage->inMemory());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    int missing = 0;
    for (int i : reported) {
        const bool ok = i % 2 == 0 ? storage->prefs().GetInt(KeyOf(i), -1) == IntValueOf(i)
                                   : storage->save().GetString(KeyOf(i)) == TextValueOf(i);
        if (!ok) ++missing;
        EXPECT_TRUE(ok) << "write " << i << " was reported but is gone";
        if (missing > 5) break;
    }
    EXPECT_GE(static_cast<int>(reported.size()), 5 * kKills + 9 * (kKills * (kKills - 1) / 2));
}

}  // namespace
