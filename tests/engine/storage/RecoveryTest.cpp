// Opening a damaged or unreachable store file: kept aside, a fresh store takes over, an error logged.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/base/Log.h"
#include "engine/storage/Storage.h"
#include "tests/engine/storage/FileBytes.h"

namespace fs = std::filesystem;

namespace {

/// A real store with enough rows to span many pages, closed again.
void MakeRealStore(const fs::path& dir) {
    auto storage = Storage::Open(dir);
    // LockedFileIsLeftAlone expects exactly these 300 entries, so change both numbers together.
    for (int i = 0; i < 300; ++i)
        storage->prefs().SetString("key" + std::to_string(i),
                                   "a value long enough to fill pages " + std::to_string(i));
}

// Runs SQL on a file through SQLite directly, bypassing Storage. sqlite3_open creates a missing
// file, which the foreign tables case needs.
void RunSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_close(db);
}

// One way to spoil the store. The damage function gets an empty folder and must leave a file under
// Storage::kFileName in it.
struct DamageCase {
    const char* name;
    std::function<void(const fs::path& dir)> damage;
    const char* reason;  // expected in the error line
};

TEST(StorageRecovery, DamagedFileIsMovedAsideAndAFreshStoreOpens) {
    const DamageCase cases[] = {
        {"garbage bytes",
         [](const fs::path& dir) {
             // A fixed pattern keeps the test repeatable. Its first byte is 0, so it cannot match
             // the header text of a SQLite file.
             std::vector<char> bytes(5000);
             for (size_t i = 0; i < bytes.size(); ++i)
                 bytes[i] = static_cast<char>((i * 7919) % 251);
             WriteBytes(dir / Storage::kFileName, bytes);
         },
         "is not a database"},
        {"truncated database",
         [](const fs::path& dir) {
             MakeRealStore(dir);
             const fs::path file = dir / Storage::kFileName;
             // The header survives in the first half, so the file still looks like a database but
             // lacks pages.
             fs::resize_file(file, fs::file_size(file) / 2);
         },
         "is damaged"},
        {"page overwritten in the middle",
         [](const fs::path& dir) {
             MakeRealStore(dir);
             const fs::path file = dir / Storage::kFileName;
             std::vector<char> bytes = ReadBytes(file);
             // The overwritten bytes end before 3 * 4096 + 3200 = 15488, well inside the 20480
             // demanded here. A failure leaves only this lambda, not the whole test.
             ASSERT_GT(bytes.size(), 5u * 4096);
             // Starting at 12488 leaves the file header intact, so the damage only shows when the
             // contents are checked.
             for (size_t i = 3 * 4096 + 200; i < 3 * 4096 + 3200; ++i)
                 bytes[i] = static_cast<char>((i * 31) % 256);
             WriteBytes(file, bytes);
         },
         "failed its integrity check"},
        {"foreign tables",
         [](const fs::path& dir) {
             // The table has the name of one the store uses, but other columns, so a matching name
             // alone must not be accepted.
             RunSql(dir / Storage::kFileName, "CREATE TABLE prefs (name TEXT, score INTEGER)");
         },
         "has tables this game did not make"},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        c.damage(dir.path());
        // Read before Storage::Open, which moves the file away.
        const std::vector<char> original = ReadBytes(dir.path() / Storage::kFileName);

        LogCapture log;
        auto storage = Storage::Open(dir.path());
        ASSERT_FALSE(storage->inMemory());
        EXPECT_EQ(storage->path(), dir.path() / Storage::kFileName);
        EXPECT_EQ(storage->prefs().Count(), 0);
        EXPECT_EQ(storage->save().Count(), 0);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.reason));
        EXPECT_TRUE(log.Contains(LogLevel::Error, (dir.path() / Storage::kFileName).string()));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "moved it to"));

        const auto kept = FilesStartingWith(dir.path(), "recess.db.corrupt-");
        ASSERT_FALSE(kept.empty());
        // SQLite's -wal and -shm companion files may have been moved under the same prefix; only
        // the main file is compared with the original.
        const auto mainCopy = std::find_if(kept.begin(), kept.end(), [](const fs::path& p) {
            const std::string n = p.filename().string();
            return n.find("-wal") == std::string::npos && n.find("-shm") == std::string::npos;
        });
        ASSERT_NE(mainCopy, kept.end());
        EXPECT_EQ(ReadBytes(*mainCopy), original);

        // The fresh store is a working file store.
        EXPECT_TRUE(storage->save().SetInt("after", 1));
        // The store is closed before it is opened again, so the value must come from the file. The
        // log is cleared because the first open logged the expected error.
        storage.reset();
        log.Clear();
        storage = Storage::Open(dir.path());
        EXPECT_EQ(storage->save().GetInt("after"), 1);
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
    }
}

TEST(StorageRecovery, RepeatedDamageKeepsEveryCopy) {
    TempDir dir;
    for (int i = 0; i < 3; ++i) {
        // Each round overwrites the fresh store left by the previous one, with a different letter.
        WriteBytes(dir.path() / Storage::kFileName, std::vector<char>(1000, static_cast<char>('a' + i)));
        LogCapture log;
        auto storage = Storage::Open(dir.path());
        EXPECT_FALSE(storage->inMemory());
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
    }
    // Likely all in the same second: the names must still differ.
    EXPECT_EQ(FilesStartingWith(dir.path(), "recess.db.corrupt-").size(), 3u);
}

TEST(StorageRecovery, UnusableFolderFallsBackToMemory) {
    TempDir dir;
    // A regular file stands where a parent folder is needed, so creating the data folder must
    // fail.
    WriteBytes(dir.path() / "plainfile", {'x'});
    LogCapture log;
    auto storage = Storage::Open(dir.path() / "plainfile" / "data");
    EXPECT_TRUE(storage->inMemory());
    EXPECT_TRUE(storage->path().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot create the data folder"));
    // The fallback accepts writes and reads them back, so callers need no special handling.
    EXPECT_TRUE(storage->prefs().SetInt("k", 3));
    EXPECT_EQ(storage->prefs().GetInt("k"), 3);
    EXPECT_TRUE(storage->save().SetString("k", "v"));
    EXPECT_EQ(storage->save().GetString("k"), "v");
    EXPECT_EQ(ReadBytes(dir.path() / "plainfile"), std::vector<char>{'x'});
}

TEST(StorageRecovery, LockedFileIsLeftAlone) {
    TempDir dir;
    const fs::path file = dir.path() / Storage::kFileName;
    MakeRealStore(dir.path());

    // Another connection holding an exclusive lock: the file is healthy, merely busy.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // The pending UPDATE keeps a write transaction open, so the lock is held while Storage tries
    // to open the file.
    ASSERT_EQ(
        sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE prefs SET value = value",
                     nullptr, nullptr, nullptr),
        SQLITE_OK);
    LogCapture log;
    auto storage = Storage::Open(dir.path());
    EXPECT_TRUE(storage->inMemory());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "left as it is"));
    EXPECT_TRUE(FilesStartingWith(dir.path(), "recess.db.corrupt-").empty());
    // Undoing the update and closing the connection frees the lock and leaves the data as it was.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    // Replaces the in-memory store. All 300 entries prove that the busy file was neither moved nor
    // emptied.
    storage = Storage::Open(dir.path());
    EXPECT_FALSE(storage->inMemory());
    EXPECT_EQ(storage->prefs().Count(), 300);
}

TEST(StorageRecovery, EmptyFolderGetsAFreshStoreWithoutErrors) {
    TempDir dir;
    LogCapture log;
    // Neither folder level exists yet; opening has to create both. A first start is normal and
    // must not log anything alarming.
    auto storage = Storage::Open(dir.path() / "nested" / "data");
    EXPECT_FALSE(storage->inMemory());
    EXPECT_TRUE(fs::exists(dir.path() / "nested" / "data" / Storage::kFileName));
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0);
}

}  // namespace
