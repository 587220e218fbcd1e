// Both stores: round trips through the file, defaults, type mismatches, overwrite, delete, facades.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "engine/base/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/SaveGame.h"
#include "engine/storage/Storage.h"
#include "tests/engine/storage/FileBytes.h"

namespace {

using namespace std::string_literals;

// The `s` suffix builds the string from the literal's full length, so the embedded NUL and the
// words behind it are kept; from a plain `const char*` the text would end after "with ". The
// quotes and multi-byte characters show that the store writes text as data and not as part of an
// SQL statement.
const std::string kOddText = "caf\xc3\xa9 \xe2\x98\x83 with\0nul and 'quotes'"s;
// SQLite pages hold at most 65,536 bytes, so a value of 100,000 bytes cannot fit on one page.
const std::string kLongText(100'000, 'x');

// Writes in one Storage and reads in a second one on the same directory. The inner block must end
// before the second Open, or the values might come from the first object instead of the file.
TEST(PrefsStore, EveryTypeSurvivesReopening) {
    TempDir dir;
    {
        auto storage = Storage::Open(dir.path());
        // Stops the test here if the file could not be used, because an in-memory store would have
        // nothing to show after reopening.
        ASSERT_FALSE(storage->inMemory());
        PrefsStore& p = storage->prefs();
        EXPECT_TRUE(p.SetString("DataGame_", R"({"COIN":12})"));
        EXPECT_TRUE(p.SetString("empty", ""));
        EXPECT_TRUE(p.SetString("odd", kOddText));
        EXPECT_TRUE(p.SetString("long", kLongText));
        EXPECT_TRUE(p.SetInt("LEVEL_GAME_2", 7));
        EXPECT_TRUE(p.SetInt("min", std::numeric_limits<int32_t>::min()));
        EXPECT_TRUE(p.SetInt("max", std::numeric_limits<int32_t>::max()));
        EXPECT_TRUE(p.SetFloat("volume", 0.1f));
        // -0.0f compares equal to 0.0f, so the read below checks the sign bit; an EXPECT_EQ would
        // also accept a lost sign.
        EXPECT_TRUE(p.SetFloat("negZero", -0.0f));
        EXPECT_TRUE(p.SetFloat("inf", -std::numeric_limits<float>::infinity()));
        // SQLite turns a NaN bound as a double into NULL, so this value needs its own check. NaN
        // is unequal to itself, which is why the read uses isnan.
        EXPECT_TRUE(p.SetFloat("nan", std::numeric_limits<float>::quiet_NaN()));
        // The smallest positive float, which turns into 0 wherever denormals are flushed.
        EXPECT_TRUE(p.SetFloat("tiny", std::numeric_limits<float>::denorm_min()));
        EXPECT_TRUE(p.SetInt("", 5));  // an empty key is still a key
    }
    auto storage = Storage::Open(dir.path());
    const PrefsStore& p = storage->prefs();
    EXPECT_EQ(p.GetString("DataGame_"), R"({"COIN":12})");
    // The default differs from the stored empty string, so a key that was lost, or an empty value
    // taken for a missing one, would read "def" and fail.
    EXPECT_EQ(p.GetString("empty", "def"), "");
    EXPECT_EQ(p.GetString("odd"), kOddText);
    EXPECT_EQ(p.GetString("long"), kLongText);
    EXPECT_EQ(p.GetInt("LEVEL_GAME_2"), 7);
    EXPECT_EQ(p.GetInt("min"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(p.GetInt("max"), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(p.GetFloat("volume"), 0.1f);
    EXPECT_TRUE(std::signbit(p.GetFloat("negZero", 1.0f)));
    EXPECT_EQ(p.GetFloat("inf"), -std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isnan(p.GetFloat("nan", 1.0f)));
    EXPECT_EQ(p.GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(p.GetInt("", 0), 5);
    // One row for each key written above, the empty key included.
    EXPECT_EQ(p.Count(), 13);
}

TEST(SaveStore, EveryTypeSurvivesReopening) {
    TempDir dir;
    // The tick count is odd and far above 2^53, so passing it through a double would change its
    // last digits and the comparison after reopening would fail.
    const DateTime played = DateTime::FromTicks(638'447'000'123'456'789);
    {
        auto storage = Storage::Open(dir.path());
        SaveStore& s = storage->save();
        EXPECT_TRUE(s.SetBool("organic", true));
        EXPECT_TRUE(s.SetBool("rated", false));
        EXPECT_TRUE(s.SetInt("CountOpenGame", -3));
        EXPECT_TRUE(s.SetInt("intMax", std::numeric_limits<int32_t>::max()));
        EXPECT_TRUE(s.SetLong("coins", 9'007'199'254'740'993));  // not representable as a double
        EXPECT_TRUE(s.SetLong("longMin", std::numeric_limits<int64_t>::min()));
        EXPECT_TRUE(s.SetDouble("ratio", 0.1));
        EXPECT_TRUE(s.SetDouble("negZero", -0.0));
        EXPECT_TRUE(s.SetDouble("nan", std::numeric_limits<double>::quiet_NaN()));
        EXPECT_TRUE(s.SetDouble("big", std::numeric_limits<double>::max()));
        EXPECT_TRUE(s.SetString("media_source", kOddText));
        EXPECT_TRUE(s.SetString("empty", ""));
        EXPECT_TRUE(s.SetDateTime("lastTimePlay", played));
        EXPECT_TRUE(s.SetDateTime("min", DateTime::MinValue()));
        EXPECT_TRUE(s.SetDateTime("max", DateTime::MaxValue()));
    }
    auto storage = Storage::Open(dir.path());
    const SaveStore& s = storage->save();
    // The defaults for the two flags are the opposite of what was written, so a read that falls
    // back to its default fails on either line.
    EXPECT_TRUE(s.GetBool("organic", false));
    EXPECT_FALSE(s.GetBool("rated", true));
    EXPECT_EQ(s.GetInt("CountOpenGame"), -3);
    EXPECT_EQ(s.GetInt("intMax"), std::numeric_limits<int32_t>::max());
    // Through a double this would come back as 9'007'199'254'740'992, one less.
    EXPECT_EQ(s.GetLong("coins"), 9'007'199'254'740'993);
    EXPECT_EQ(s.GetLong("longMin"), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(s.GetDouble("ratio"), 0.1);
    EXPECT_TRUE(std::signbit(s.GetDouble("negZero", 1.0)));
    EXPECT_TRUE(std::isnan(s.GetDouble("nan", 1.0)));
    EXPECT_EQ(s.GetDouble("big"), std::numeric_limits<double>::max());
    EXPECT_EQ(s.GetString("media_source"), kOddText);
    EXPECT_EQ(s.GetString("empty", "def"), "");
    EXPECT_EQ(s.GetDateTime("lastTimePlay"), played);
    // With no default given, a missing date also reads as MinValue, so MaxValue is passed to tell
    // a stored minimum from a missing key.
    EXPECT_EQ(s.GetDateTime("min", DateTime::MaxValue()), DateTime::MinValue());
    EXPECT_EQ(s.GetDateTime("max"), DateTime::MaxValue());
    EXPECT_EQ(s.Count(), 15);
    EXPECT_EQ(storage->prefs().Count(), 0);  // the two stores do not share keys
}

TEST(Stores, MissingKeysReadTheDefaultAndStoreNothing) {
    auto storage = Storage::OpenInMemory();
    const PrefsStore& p = storage->prefs();
    const SaveStore& s = storage->save();
    // Created after the stores are opened, so that the check at the end is about the reads alone.
    LogCapture log;
    EXPECT_EQ(p.GetString("a"), "");
    // Reading the same key again with another default shows that the first read did not store its
    // own "".
    EXPECT_EQ(p.GetString("a", "def"), "def");
    EXPECT_EQ(p.GetInt("b"), 0);
    EXPECT_EQ(p.GetInt("b", 42), 42);
    EXPECT_EQ(p.GetFloat("c", 2.5f), 2.5f);
    EXPECT_TRUE(s.GetBool("d", true));
    EXPECT_EQ(s.GetInt("e", -1), -1);
    // 1LL << 40 needs more than 32 bits; cut down to an int it would read as 0.
    EXPECT_EQ(s.GetLong("f", 1LL << 40), 1LL << 40);
    EXPECT_EQ(s.GetDouble("g", 0.25), 0.25);
    EXPECT_EQ(s.GetString("h", "x"), "x");
    EXPECT_EQ(s.GetDateTime("i"), DateTime::MinValue());
    EXPECT_EQ(s.GetDateTime("i", DateTime::UnixEpoch()), DateTime::UnixEpoch());
    EXPECT_FALSE(p.HasKey("a"));
    EXPECT_FALSE(s.HasKey("d"));
    EXPECT_EQ(p.Count(), 0);
    EXPECT_EQ(s.Count(), 0);
    // A missing key is a normal case and must stay silent, unlike a key that holds another type.
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
}

// Each writer stores under the key; each reader reports whether it got its (distinctive) default back.
struct Typed {
    const char* name;
    std::function<void(SaveStore&, const char*)> write;
    // True when the default came back. Each default differs from what the matching writer stores,
    // such as 1 against -77 for int, so false means that the stored value was read.
    std::function<bool(const SaveStore&, const char*)> readsDefault;
};

TEST(SaveStore, ReadingAsAnotherTypeGivesTheDefaultAndWarnsOncePerKey) {
    // The loops below try every writer with every reader: each of the six types is read once as
    // itself before the log starts, then as the five others.
    const Typed types[] = {
        {"bool", [](SaveStore& s, const char* k) { s.SetBool(k, true); },
         [](const SaveStore& s, const char* k) { return s.GetBool(k, false) == false; }},
        {"int", [](SaveStore& s, const char* k) { s.SetInt(k, 1); },
         [](const SaveStore& s, const char* k) { return s.GetInt(k, -77) == -77; }},
        {"long", [](SaveStore& s, const char* k) { s.SetLong(k, 1); },
         [](const SaveStore& s, const char* k) { return s.GetLong(k, -77) == -77; }},
        {"double", [](SaveStore& s, const char* k) { s.SetDouble(k, 1.0); },
         [](const SaveStore& s, const char* k) { return s.GetDouble(k, -77.0) == -77.0; }},
        {"string", [](SaveStore& s, const char* k) { s.SetString(k, "1"); },
         [](const SaveStore& s, const char* k) { return s.GetString(k, "def") == "def"; }},
        {"datetime", [](SaveStore& s, const char* k) { s.SetDateTime(k, DateTime::UnixEpoch()); },
         [](const SaveStore& s, const char* k) {
             return s.GetDateTime(k, DateTime::MaxValue()) == DateTime::MaxValue();
         }},
    };
    for (const Typed& written : types) {
        // A new store for each written type, since the warning is given once per key and every
        // round uses the same key "k".
        auto storage = Storage::OpenInMemory();
        SaveStore& s = storage->save();
        written.write(s, "k");
        // Proves that the reader can see the stored value at all; otherwise the mismatch checks
        // below would also pass on an empty store.
        EXPECT_FALSE(written.readsDefault(s, "k")) << written.name << " read as itself";
        LogCapture log;
        for (const Typed& read : types) {
            // Both loops walk the same array by reference, so equal addresses mean the same type.
            if (&read == &written) continue;
            EXPECT_TRUE(read.readsDefault(s, "k")) << written.name << " read as " << read.name;
        }
        // Five mismatched reads of one key, but a single warning, so code that polls a wrong key
        // every frame does not flood the log.
        EXPECT_EQ(log.Count(LogLevel::Warning), 1) << written.name;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "'k'"));
        // The failed reads must neither convert nor remove the row, so its own type still reads
        // it.
        EXPECT_FALSE(written.readsDefault(s, "k")) << written.name << " still holds its value";
        EXPECT_EQ(s.Count(), 1);
    }
}

TEST(PrefsStore, ReadingAsAnotherTypeGivesTheDefault) {
    auto storage = Storage::OpenInMemory();
    PrefsStore& p = storage->prefs();
    // All three keys hold a form of 3, so a store that converted between types would return 3 or
    // "3" where the default is expected.
    p.SetInt("i", 3);
    p.SetFloat("f", 3.0f);
    p.SetString("s", "3");
    LogCapture log;
    EXPECT_EQ(p.GetFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(p.GetString("i", "def"), "def");
    EXPECT_EQ(p.GetInt("f", -1), -1);
    EXPECT_EQ(p.GetString("f", "def"), "def");
    EXPECT_EQ(p.GetInt("s", -1), -1);
    EXPECT_EQ(p.GetFloat("s", -1.0f), -1.0f);
    // Six mismatched reads, two for each of the three keys.
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);  // once per key
    EXPECT_EQ(p.GetInt("i"), 3);
    EXPECT_EQ(p.GetFloat("f"), 3.0f);
    EXPECT_EQ(p.GetString("s"), "3");
}

TEST(Stores, OverwriteReplacesValueAndType) {
    auto storage = Storage::OpenInMemory();
    PrefsStore& p = storage->prefs();
    SaveStore& s = storage->save();
    p.SetInt("WIN_GAME_1", 1);
    p.SetInt("WIN_GAME_1", 2);
    EXPECT_EQ(p.GetInt("WIN_GAME_1"), 2);
    // Writing another type replaces the row rather than adding a second one: the int 2 is gone,
    // the int read falls back to -1, and the count stays at 1.
    p.SetString("WIN_GAME_1", "two");
    EXPECT_EQ(p.GetString("WIN_GAME_1"), "two");
    EXPECT_EQ(p.GetInt("WIN_GAME_1", -1), -1);
    EXPECT_EQ(p.Count(), 1);

    s.SetLong("coins", 10);
    s.SetLong("coins", 11);
    EXPECT_EQ(s.GetLong("coins"), 11);
    // A bool converted to a number would read as 1 and a leftover long as 11; only a true
    // replacement gives the default -1.
    s.SetBool("coins", true);
    EXPECT_TRUE(s.GetBool("coins"));
    EXPECT_EQ(s.GetLong("coins", -1), -1);
    EXPECT_EQ(s.Count(), 1);
}

TEST(Stores, DeleteRemovesOnlyThatKey) {
    TempDir dir;
    {
        auto storage = Storage::Open(dir.path());
        PrefsStore& p = storage->prefs();
        SaveStore& s = storage->save();
        p.SetInt("a", 1);
        p.SetInt("b", 2);
        s.SetInt("a", 3);
        EXPECT_TRUE(p.DeleteKey("a"));
        // Deleting a key that does not exist counts as success, so callers need not ask HasKey
        // first.
        EXPECT_TRUE(p.DeleteKey("never-written"));
        EXPECT_FALSE(p.HasKey("a"));
        EXPECT_EQ(p.GetInt("a", -1), -1);
        EXPECT_TRUE(p.HasKey("b"));
        EXPECT_TRUE(s.HasKey("a"));  // same key in the other store is untouched
        EXPECT_TRUE(s.DeleteKey("a"));
    }
    // Reopening shows that the deletions reached the file and were not just dropped from memory.
    auto storage = Storage::Open(dir.path());
    EXPECT_FALSE(storage->prefs().HasKey("a"));
    EXPECT_EQ(storage->prefs().GetInt("b"), 2);
    EXPECT_FALSE(storage->save().HasKey("a"));
    EXPECT_TRUE(storage->prefs().DeleteAll());
    EXPECT_EQ(storage->prefs().Count(), 0);
}

/// Writes a row behind the store's back, as a damaged or hand-edited file would hold it.
void PutRaw(const std::filesystem::path& file, const char* table, const char* key, const char* type,
            const char* valueSql) {
    // Uses its own SQLite connection, so the row gets past the checks and type tags of the stores'
    // setters. The ASSERT below leaves only this helper, not the calling test.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // The value is spliced in as SQL, so the caller picks how it is stored: "'seven'" is text, "5"
    // an integer, "1.5" a real. Without a column list the statement relies on the table's order of
    // key, type, value.
    const std::string sql = std::string("INSERT OR REPLACE INTO ") + table + " VALUES ('" + key + "', '" +
                            type + "', " + valueSql + ")";
    // EXPECT and not ASSERT, so a failed insert still reaches the close below.
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_close(db);
}

TEST(Stores, DamagedValuesReadTheDefaultWithAWarning) {
    TempDir dir;
    const std::filesystem::path file = dir.path() / Storage::kFileName;
    // The result is not kept, so this Storage is gone before PutRaw opens the file on its own
    // connection.
    Storage::Open(dir.path());  // creates the tables
    PutRaw(file, "prefs", "intAsText", "int", "'seven'");
    // 2^32, one bit too wide: cut down to 32 bits it would read as 0 instead of the default.
    PutRaw(file, "prefs", "intTooBig", "int", "4294967296");
    PutRaw(file, "prefs", "floatAsText", "float", "'x'");
    PutRaw(file, "prefs", "stringAsInt", "string", "5");
    PutRaw(file, "save", "boolSeven", "bool", "7");
    // One below the smallest 32-bit int; wrapped around it would read as 2147483647.
    PutRaw(file, "save", "intTooBig", "int", "-2147483649");
    PutRaw(file, "save", "dateNegative", "datetime", "-1");
    PutRaw(file, "save", "dateTooLate", "datetime", "3155378976000000000");
    PutRaw(file, "save", "longAsReal", "long", "1.5");
    PutRaw(file, "save", "unknownTag", "quaternion", "1");

    auto storage = Storage::Open(dir.path());
    const PrefsStore& p = storage->prefs();
    const SaveStore& s = storage->save();
    LogCapture log;
    EXPECT_EQ(p.GetInt("intAsText", -1), -1);
    EXPECT_EQ(p.GetInt("intTooBig", -1), -1);
    EXPECT_EQ(p.GetFloat("floatAsText", -1.0f), -1.0f);
    EXPECT_EQ(p.GetString("stringAsInt", "def"), "def");
    // Read with both defaults on purpose. Taking any non-zero number as true would pass this line
    // but fail the next one.
    EXPECT_TRUE(s.GetBool("boolSeven", true));
    EXPECT_FALSE(s.GetBool("boolSeven", false));
    EXPECT_EQ(s.GetInt("intTooBig", -1), -1);
    EXPECT_EQ(s.GetDateTime("dateNegative", DateTime::UnixEpoch()), DateTime::UnixEpoch());
    EXPECT_EQ(s.GetDateTime("dateTooLate", DateTime::UnixEpoch()), DateTime::UnixEpoch());
    EXPECT_EQ(s.GetLong("longAsReal", -1), -1);
    EXPECT_EQ(s.GetLong("unknownTag", -1), -1);
    // There are eleven reads but ten warnings, because boolSeven is read twice. The key intTooBig
    // exists in both stores and warns in each.
    EXPECT_EQ(log.Count(LogLevel::Warning), 10);  // one per damaged key
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'boolSeven'"));
}

TEST(PlayerPrefsAndSaveGame, ForwardToTheBoundStore) {
    auto storage = Storage::OpenInMemory();
    PlayerPrefs::Bind(&storage->prefs());
    SaveGame::Bind(&storage->save());
    // Using an unbound facade logs a warning, so the zero count at the end also shows that these
    // calls went to the bound stores.
    LogCapture log;
    PlayerPrefs::SetInt("Count_Play", 4);
    PlayerPrefs::SetFloat("volume", 0.5f);
    PlayerPrefs::SetString("DataGame_", "{}");
    SaveGame::SetBool("organic", true);
    SaveGame::SetInt("CountOpenGame", 2);
    SaveGame::SetLong("coins", 1LL << 40);
    SaveGame::SetDouble("ratio", 0.75);
    SaveGame::SetString("media_source", "web");
    SaveGame::SetDateTime("lastTimePlay", DateTime(2024, 5, 6));
    // Some values are read through the store and some through the facade, so both directions of
    // the forwarding are covered.
    EXPECT_EQ(storage->prefs().GetInt("Count_Play"), 4);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetString("DataGame_"), "{}");
    EXPECT_TRUE(PlayerPrefs::HasKey("Count_Play"));
    PlayerPrefs::DeleteKey("Count_Play");
    EXPECT_EQ(PlayerPrefs::GetInt("Count_Play", -1), -1);
    EXPECT_TRUE(storage->save().GetBool("organic"));
    EXPECT_EQ(SaveGame::GetInt("CountOpenGame"), 2);
    EXPECT_EQ(SaveGame::GetLong("coins"), 1LL << 40);
    EXPECT_EQ(SaveGame::GetDouble("ratio"), 0.75);
    EXPECT_EQ(SaveGame::GetString("media_source"), "web");
    EXPECT_EQ(SaveGame::GetDateTime("lastTimePlay"), DateTime(2024, 5, 6));
    EXPECT_TRUE(SaveGame::HasKey("coins"));
    SaveGame::DeleteKey("coins");
    EXPECT_FALSE(storage->save().HasKey("coins"));
    PlayerPrefs::DeleteAll();
    EXPECT_EQ(storage->prefs().Count(), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    // The facades are static and hold plain pointers into `storage`. They must be unbound before
    // it is destroyed, or later tests would use a dangling pointer.
    PlayerPrefs::Bind(nullptr);
    SaveGame::Bind(nullptr);
}

TEST(PlayerPrefsAndSaveGame, UnboundUseAnInMemoryStoreAndWarnOnce) {
    auto storage = Storage::OpenInMemory();
    // Binding and then unbinding gives a known start whatever ran before, and leaves a store that
    // must stay empty while the facades are used.
    PlayerPrefs::Bind(&storage->prefs());
    SaveGame::Bind(&storage->save());
    PlayerPrefs::Bind(nullptr);
    SaveGame::Bind(nullptr);
    LogCapture log;
    PlayerPrefs::SetInt("LEVEL_GAME_4", 9);
    EXPECT_EQ(PlayerPrefs::GetInt("LEVEL_GAME_4"), 9);
    SaveGame::SetString("k", "v");
    EXPECT_EQ(SaveGame::GetString("k"), "v");
    // Four calls on unbound facades, but one warning for each facade.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "PlayerPrefs"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "SaveGame"));
    EXPECT_FALSE(storage->prefs().HasKey("LEVEL_GAME_4"));  // nothing leaked into the unbound store
    EXPECT_FALSE(storage->save().HasKey("k"));
    // The fallback stores are not owned by this test, so its keys are removed to keep them from
    // later tests.
    PlayerPrefs::DeleteKey("LEVEL_GAME_4");
    SaveGame::DeleteKey("k");
}

}  // namespace
