// One typed key-value table of the store file with its cached statements; both stores are built on it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

struct sqlite3;
struct sqlite3_stmt;
class WriteWitness;

struct SqliteStatementDeleter {
    void operator()(sqlite3_stmt* s) const;
};
using SqliteStatement = std::unique_ptr<sqlite3_stmt, SqliteStatementDeleter>;

/// A row as read back: the type tag written with it and whatever the value column holds.
struct StoredValue {
    enum class Column { Null, Integer, Real, Text, Blob };
    std::string tag;
    Column column = Column::Null;
    int64_t integer = 0;
    double real = 0.0;
    std::string text;  // Text and Blob contents
};

/// Rows (key TEXT PRIMARY KEY, type TEXT, value untyped) of one table. Each write is one autocommit
/// statement, so it is its own transaction. Not thread-safe: one game thread uses it.
class KeyValueTable {
public:
    /// Prepares the statements for `table` on `db`, which outlives this object. A null db, or a table that
    /// does not match, leaves ok() false and every call failing harmlessly.
    KeyValueTable(sqlite3* db, std::string_view table, std::string_view displayName);
    ~KeyValueTable();
    KeyValueTable(const KeyValueTable&) = delete;
    KeyValueTable& operator=(const KeyValueTable&) = delete;

    bool ok() const { return ok_; }
    /// Why preparing failed (SQLite's message), empty when ok().
    const std::string& error() const { return error_; }
    const std::string& displayName() const { return displayName_; }

    /// The row under key, or nullopt when there is none (or the read failed, which is logged).
    std::optional<StoredValue> Read(std::string_view key) const;
    /// Each returns true once the write is committed. A failure is logged with the key, but only the first
    /// of a run of failures (until a write succeeds again).
    bool WriteInteger(std::string_view key, std::string_view tag, int64_t value);
    /// NaN is stored as NULL (SQLite cannot hold it) and reads back as NaN.
    bool WriteReal(std::string_view key, std::string_view tag, double value);
    bool WriteText(std::string_view key, std::string_view tag, std::string_view value);

    bool Has(std::string_view key) const;
    /// True when the key is gone afterwards (also when it never existed).
    bool Delete(std::string_view key);
    bool DeleteAll();
    /// Number of rows; 0 when the table is unusable.
    int Count() const;

    /// Logs `message` as a warning only the first time it is called for this key.
    void WarnOnce(std::string_view key, std::string_view message) const;

    /// Makes every write on this table's connection (both stores of a store file) one transaction until
    /// the matching EndBatch: all of them are stored by its one commit, or none when the process dies first.
    /// Batches nest: only the outermost pair begins and commits. Writes inside report success when their
    /// statement ran; if one fails, or the commit does, the whole batch is rolled back (logged once).
    void BeginBatch();
    /// False when the batch was rolled back.
    bool EndBatch();

private:
    /// Binds key and tag to the write statement; false when the table is unusable.
    bool BeginWrite(std::string_view key, std::string_view tag);
    /// Runs a bound statement to completion and resets it; logs a failure. `batched`: it joins an open batch,
    /// so its success says nothing yet about the disk.
    bool Finish(sqlite3_stmt* s, std::string_view what, std::string_view key, bool batched = false) const;
    /// Finish for a change, told to the write witness (when one is on) before and after.
    bool Commit(sqlite3_stmt* s, std::string_view what, std::string_view op, std::string_view key,
                std::string_view value);
    bool Usable() const;

    sqlite3* db_ = nullptr;
    std::string table_;
    std::string displayName_;
    WriteWitness* witness_ = nullptr;
    bool ok_ = false;
    std::string error_;
    SqliteStatement read_, write_, has_, delete_, deleteAll_, count_;
    mutable std::unordered_set<std::string> warned_;
    /// A write failed and none has succeeded since: a full disk would otherwise log every write.
    mutable bool writesFailing_ = false;
    mutable bool warnedUnusable_ = false;
};
