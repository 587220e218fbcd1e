// A damaged store file or a damaged player record: the game starts, says what it found, keeps the damaged
// copy, and plays a level to its result on a fresh record.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "core/DataManager.h"
#include "core/GameData.h"
#include "engine/storage/Storage.h"
#include "tests/fault/RecessProcess.h"

namespace fs = std::filesystem;

namespace {

// Reads byte for byte, so that two files can be compared exactly. A file that cannot be opened
// gives an empty string.
std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

/// A record with progress in it, as the game stores it.
std::string RecordWithProgress() {
    GameData d;
    d.Coin = 777;
    d.Round = 2;
    return d.ToJson();
}

/// A closed store holding `record` and enough other rows to span many pages.
void MakeStore(const fs::path& dir, const std::string& record) {
    // The store is held by this local and closes on return, so the damage cases can then cut the
    // file with no connection open.
    auto storage = Storage::Open(dir);
    storage->prefs().SetString(DataManager::KEY_DATA, record);
    for (int i = 0; i < 300; ++i)
        storage->save().SetString("filler" + std::to_string(i),
                                  "a value long enough to fill pages " + std::to_string(i));
}

// FileCopy expects the whole store file set aside under a "recess.db.corrupt-" name. RecordCopy
// expects the store to stay in use, with the bad record kept under KEY_UNREADABLE.
enum class Kept { FileCopy, RecordCopy };

struct DamageCase {
    const char* name;
    std::function<void(const fs::path& dir)> damage;
    /// Expected in an error line of the run.
    const char* logged;
    Kept kept;
};

TEST(DamagedStore, TheGameKeepsTheDamagedCopyAndPlaysOnAFreshRecord) {
    // The damage lambdas capture this by reference, so it has to outlive the table of cases.
    const std::string record = RecordWithProgress();
    const DamageCase cases[] = {
        {"store file of garbage",
         [](const fs::path& dir) {
             // The bytes follow a fixed formula, so each run gets the same garbage: 0, 138, 25 and
             // so on. A file starting with a zero byte lacks the header SQLite looks for.
             std::string bytes(6000, '\0');
             for (size_t i = 0; i < bytes.size(); ++i)
                 bytes[i] = static_cast<char>((i * 7919) % 251);
             WriteBytes(dir / Storage::kFileName, bytes);
         },
         "is not a database", Kept::FileCopy},
        {"store file cut short",
         [&](const fs::path& dir) {
             MakeStore(dir, record);
             // Half the file keeps the SQLite header but loses later pages, so this damage differs
             // from garbage, which fails at the header.
             fs::resize_file(dir / Storage::kFileName, fs::file_size(dir / Storage::kFileName) / 2);
         },
         "moved it to", Kept::FileCopy},
        {"record cut short",
         [&](const fs::path& dir) { MakeStore(dir, record.substr(0, record.size() / 2)); },
         "Player record unreadable", Kept::RecordCopy},
        {"record that is not JSON", [](const fs::path& dir) { MakeStore(dir, "\x01\x02 not a record \xff"); },
         "Player record unreadable", Kept::RecordCopy},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir data;
        c.damage(data.path());
        // Taken before the run, because the game moves the damaged file away and puts a new store
        // in its place.
        const std::string damagedFile = ReadBytes(data.path() / Storage::kFileName);
        std::string damagedRecord;
        // Read back through the store, so the later comparison is with the record as stored. File
        // damage cases skip this, as opening the store here would meet the damage before the game
        // does.
        if (c.kept == Kept::RecordCopy)
            damagedRecord = Storage::Open(data.path())->prefs().GetString(DataManager::KEY_DATA);

        const ProcessEnd end = RunRecess({AutoplayArgs(data.path(), 1, false), {}, {}});
        EXPECT_EQ(end.Describe(), "status 0") << end.err;
        EXPECT_EQ(end.ResultLines(), 1) << end.out;
        // Exactly one error line may carry this text, so a fault reported twice fails as well.
        EXPECT_EQ(end.ErrorLines(c.logged), 1) << end.err;

        // The child has ended by now, so the test can open the store it left and check that the
        // current record parses without a problem.
        auto storage = Storage::Open(data.path());
        const GameDataParseResult now = GameData::FromJson(storage->prefs().GetString(DataManager::KEY_DATA));
        EXPECT_TRUE(now.ok && now.problem.empty()) << now.problem;
        if (c.kept == Kept::RecordCopy) {
            // Without this, an empty record before and an empty copy after would compare equal and
            // prove nothing.
            EXPECT_FALSE(damagedRecord.empty());
            EXPECT_EQ(storage->prefs().GetString(DataManager::KEY_UNREADABLE), damagedRecord);
            continue;
        }
        int copies = 0;
        for (const auto& e : fs::directory_iterator(data.path())) {
            const std::string name = e.path().filename().string();
            // SQLite's -wal and -shm side files may have been moved along with the store; they are
            // not copies of the main file and are not counted.
            if (name.rfind("recess.db.corrupt-", 0) != 0 || name.find("-wal") != std::string::npos ||
                name.find("-shm") != std::string::npos)
                continue;
            ++copies;
            EXPECT_EQ(ReadBytes(e.path()), damagedFile) << "the kept copy is not the damaged file";
        }
        // The byte comparison runs only for files found, so this count is what fails when no copy
        // was kept, or more than one.
        EXPECT_EQ(copies, 1);
    }
}

}  // namespace
