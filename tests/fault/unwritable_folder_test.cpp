// A data folder that cannot be written: the game plays a level to its result, logs one error about its
// store, and leaves whatever the folder held as it was.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <map>

#include "core/DataManager.h"
#include "core/GameData.h"
#include "engine/base/Log.h"
#include "engine/storage/Storage.h"
#include "tests/fault/RecessProcess.h"

namespace fs = std::filesystem;

namespace {

std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// Every file below `dir` with its bytes, to show that nothing changed.
std::map<std::string, std::string> Contents(const fs::path& dir) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file()) out[fs::relative(e.path(), dir).string()] = ReadBytes(e.path());
    return out;
}

/// A file size limit of `bytes` for the child stands in for a disk with that much room: writes past it fail
/// (EFBIG) rather than raise a signal. nullopt when prlimit does not work here.
std::optional<std::vector<std::string>> FileSizeLimitPrefix(int bytes) {
    const std::string limit = "--fsize=" + std::to_string(bytes);
    if (!CommandWorks({"prlimit", limit, "--", "true"})) return std::nullopt;
    return std::vector<std::string>{"prlimit", limit, "--", "sh", "-c", "trap '' XFSZ; exec \"$@\"", "sh"};
}

void ExpectPlaysWithOneStoreError(const ProcessEnd& end, const char* storeError) {
    EXPECT_EQ(end.Describe(), "status 0") << end.err;
    EXPECT_EQ(end.ResultLines(), 1) << end.out;
    EXPECT_EQ(end.ErrorLines(storeError), 1) << end.err;
    EXPECT_EQ(end.ErrorLines(), 1) << "one error about the store, nothing else:\n" << end.err;
}

TEST(UnwritableDataFolder, AFolderThatCannotBeMadeLeavesTheGameInMemory) {
    TempDir work;
    const fs::path plain = work.path() / "plain";
    std::ofstream(plain) << "not a folder";
    const ProcessEnd end = RunRecess({AutoplayArgs(plain / "data", 1, false), {}, {}});
    ExpectPlaysWithOneStoreError(end, "cannot create the data folder");
    EXPECT_EQ(ReadBytes(plain), "not a folder");
}

TEST(UnwritableDataFolder, AReadOnlyFolderIsLeftAsItWas) {
    struct Case {
        const char* name;
        bool holdsStore;
    };
    for (const Case c : {Case{"empty", false}, Case{"holding a store", true}}) {
        SCOPED_TRACE(c.name);
        TempDir data;
        if (c.holdsStore) {
            GameData d;
            d.Coin = 777;
            Storage::Open(data.path())->prefs().SetString(DataManager::KEY_DATA, d.ToJson());
        }
        const auto before = Contents(data.path());
        ReadOnlyFolder readOnly(data.path());
        if (!readOnly.prefix()) GTEST_SKIP() << "this machine cannot make a folder read-only for a child";
        const ProcessEnd end = RunRecess({AutoplayArgs(data.path(), 1, false), {}, *readOnly.prefix()});
        ExpectPlaysWithOneStoreError(end, "Storage:");
        EXPECT_TRUE(Contents(data.path()) == before) << "the read-only folder was changed";
        if (c.holdsStore) {
            // The progress in a store that can still be read is there for the session.
            const ProcessEnd shown =
                RunRecess({{"--print-record", "--data-dir", data.path().string()}, {}, *readOnly.prefix()});
            EXPECT_NE(shown.out.find(R"("Coin":777)"), std::string::npos) << shown.out << shown.err;
        }
    }
}

// A file size limit stands in for a disk that fills up during the run: writes past it fail (EFBIG) rather
// than raise a signal. Only the first failure of each store and of each log file is logged, and once there is room again the
// store opens cleanly with the last record that made it.
TEST(UnwritableDataFolder, ADiskThatFillsUpDuringTheRunIsLoggedOncePerStore) {
    TempDir data;
    const auto fullDisk = FileSizeLimitPrefix(40960);
    if (!fullDisk) GTEST_SKIP() << "prlimit does not work here";
    const ProcessEnd end = RunRecess({AutoplayArgs(data.path(), 2, true), {}, *fullDisk});
    EXPECT_EQ(end.Describe(), "status 0") << end.err;
    EXPECT_EQ(end.ResultLines(), 2) << end.out;
    EXPECT_GE(end.ErrorLines("could not write"), 1) << "the disk never filled up:\n" << end.err;
    // Two stores and two log files (analytics, attribution).
    EXPECT_LE(end.ErrorLines("could not write"), 4) << "more than once per store or file:\n" << end.err;
    EXPECT_EQ(end.ErrorLines(), end.ErrorLines("could not write")) << end.err;

    {
        LogCapture log;
        auto storage = Storage::Open(data.path());
        EXPECT_FALSE(storage->inMemory());
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
        const GameDataParseResult record =
            GameData::FromJson(storage->prefs().GetString(DataManager::KEY_DATA));
        EXPECT_TRUE(record.ok && record.problem.empty()) << record.problem;
    }
    const ProcessEnd again = RunRecess({AutoplayArgs(data.path(), 1, false), {}, {}});
    EXPECT_EQ(again.Describe(), "status 0") << again.err;
    EXPECT_EQ(again.ResultLines(), 1) << again.out;
    EXPECT_EQ(again.ErrorLines(), 0) << again.err;
}

// A disk already full when the game starts: a store closed cleanly cannot start its write-ahead log, but the
// record it holds is read; one whose last write still waits in the log of a killed process opens as it is.
TEST(UnwritableDataFolder, AFullDiskAtTheStartStillReadsTheStoredRecord) {
    for (const bool leftInLog : {false, true}) {
        SCOPED_TRACE(leftInLog ? "the last write in the log of a killed process" : "a store closed cleanly");
        TempDir data;
        GameData d;
        d.Round = 4;
        d.Coin = 777;
        if (!leftInLog) {
            Storage::Open(data.path())->prefs().SetString(DataManager::KEY_DATA, d.ToJson());
        } else {
            const pid_t pid = fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                Debug::SetEcho(false);
                auto storage = Storage::Open(data.path());
                storage->prefs().SetString(DataManager::KEY_DATA, d.ToJson());
                _exit(0);  // no close, no checkpoint: the write stays in the log
            }
            int status = 0;
            ASSERT_EQ(waitpid(pid, &status, 0), pid);
            ASSERT_TRUE(fs::exists(data.path() / "recess.db-wal"));
        }
        const auto fullDisk = FullDiskPrefix(data.path());
        if (!fullDisk) GTEST_SKIP() << "this machine cannot give a child a full disk";
        const ProcessEnd shown = RunRecess({{"--print-record", "--data-dir", data.path().string()}, {}, *fullDisk});
        EXPECT_EQ(shown.Describe(), "status 0") << shown.err;
        EXPECT_NE(shown.out.find(R"("Round":4,"Level":0,"Coin":777)"), std::string::npos) << shown.out;

        const ProcessEnd played = RunRecess({AutoplayArgs(data.path(), 1, false), {}, *fullDisk});
        EXPECT_EQ(played.Describe(), "status 0") << played.err;
        EXPECT_EQ(played.ResultLines(), 1) << played.out;
        EXPECT_GE(played.ErrorLines(), 1) << "the full disk went unsaid:\n" << played.err;
        EXPECT_EQ(played.ErrorLines("unreadable"), 0) << "a new record was started:\n" << played.err;
        // The stored round is played, whatever the number of games in the level list.
        EXPECT_NE(played.out.find("level 0 round 4 game "), std::string::npos)
            << "the level played is not the stored one (round 4):\n"
            << played.out;
    }
}

TEST(UnwritableDataFolder, PrintingAFolderWithoutARecordSaysSo) {
    TempDir data;
    const ProcessEnd shown = RunRecess({{"--print-record", "--data-dir", data.path().string()}, {}, {}});
    EXPECT_EQ(shown.Describe(), "status 1");
    EXPECT_EQ(shown.out, "");
    EXPECT_NE(shown.err.find("no player record is stored"), std::string::npos) << shown.err;
}

}  // namespace
