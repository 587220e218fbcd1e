// Cached statements over one typed key-value table of the store file.
#include "engine/storage/KeyValueTable.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <cmath>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/storage/WriteWitness.h"

// Keeps six prepared statements for one table and reuses them for reads, writes, deletes and
// counts. A write binds its parameters, then goes through Commit, which tells the witness, if
// there is one, what is about to change and lets Finish step and reset the statement. BeginBatch
// and EndBatch put a transaction around such writes; its state is kept per connection, outside the
// table objects, and the calls nest and must be paired. If the constructor cannot prepare a
// statement, the object stays callable but inert, with the reason kept for a single log line.
void SqliteStatementDeleter::operator()(sqlite3_stmt* s) const {
    sqlite3_finalize(s);
}

namespace {

/// Resets a statement however a call leaves. A SELECT left unreset keeps its read transaction open, which
/// would hold back WAL checkpoints and defer the commit of later writes on this connection.
struct ResetOnExit {
    sqlite3_stmt* s;
    ~ResetOnExit() {
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
    }
};

// SQLITE_TRANSIENT makes SQLite copy the bytes, so the view need not outlive the call. The length
// is passed along, so no terminator is needed.
bool BindText(sqlite3_stmt* s, int index, std::string_view v) {
    // An empty view may carry a null pointer, which SQLite would bind as NULL rather than "".
    const char* data = v.empty() ? "" : v.data();
    return sqlite3_bind_text64(s, index, data, v.size(), SQLITE_TRANSIENT, SQLITE_UTF8) == SQLITE_OK;
}

/// The open batch of each connection: both tables of a store file share it.
struct Batch {
    // Number of BeginBatch calls not yet ended; 0 means no batch is open.
    int depth = 0;
    // Set by the first failed write; later writes are then refused and the end rolls back.
    bool failed = false;
    // Writes asked for, counting those refused after a failure.
    size_t writes = 0;
};

std::unordered_map<sqlite3*, Batch>& Batches() {
    static std::unordered_map<sqlite3*, Batch> batches;
    return batches;
}

// An entry stays in the map with depth 0 after its batch ends, so finding one is not enough. The
// pointer is null when writes commit on their own.
Batch* OpenBatch(sqlite3* db) {
    auto it = Batches().find(db);
    return it != Batches().end() && it->second.depth > 0 ? &it->second : nullptr;
}

}  // namespace

KeyValueTable::KeyValueTable(sqlite3* db, std::string_view table, std::string_view displayName)
    : db_(db), table_(table), displayName_(displayName), witness_(WriteWitness::For(db)) {
    if (db == nullptr) {
        error_ = "no database connection";
        return;
    }
    // SQL parameters can stand for values but not for a table name, so the name goes into the text
    // as a quoted identifier.
    const std::string t = "\"" + std::string(table) + "\"";
    auto prepare = [&](SqliteStatement& out, const std::string& sql) {
        sqlite3_stmt* s = nullptr;
        // The persistent flag tells SQLite that the statement will be kept and reused for a long
        // time.
        if (sqlite3_prepare_v3(db, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK) {
            error_ = sqlite3_errmsg(db);
            sqlite3_finalize(s);
            return false;
        }
        out.reset(s);
        return true;
    };
    // The chain stops at the first statement that fails, so error_ describes that one and ok_ is
    // true only with all six ready.
    ok_ = prepare(read_, "SELECT type, value FROM " + t + " WHERE key = ?1") &&
          prepare(write_, "INSERT OR REPLACE INTO " + t + " (key, type, value) VALUES (?1, ?2, ?3)") &&
          prepare(has_, "SELECT 1 FROM " + t + " WHERE key = ?1") &&
          prepare(delete_, "DELETE FROM " + t + " WHERE key = ?1") &&
          prepare(deleteAll_, "DELETE FROM " + t) && prepare(count_, "SELECT COUNT(*) FROM " + t);
}

KeyValueTable::~KeyValueTable() = default;

// Each public operation on the table's rows asks this first, because the statements may be null
// when ok_ is false.
bool KeyValueTable::Usable() const {
    if (ok_) return true;
    if (!warnedUnusable_) {
        warnedUnusable_ = true;
        Debug::LogError("{}: the store is unusable ({}); reads give defaults and writes are dropped",
                        displayName_, error_);
    }
    return false;
}

// A missing key and a failed read both give nullopt; only the failure is logged. The text and blob
// are copied out because SQLite's pointers end with the reset on return.
std::optional<StoredValue> KeyValueTable::Read(std::string_view key) const {
    if (!Usable()) return std::nullopt;
    sqlite3_stmt* s = read_.get();
    ResetOnExit reset{s};
    if (!BindText(s, 1, key)) {
        Debug::LogError("{}: could not read key '{}': {}", displayName_, key, sqlite3_errmsg(db_));
        return std::nullopt;
    }
    const int rc = sqlite3_step(s);
    if (rc == SQLITE_DONE) return std::nullopt;
    if (rc != SQLITE_ROW) {
        Debug::LogError("{}: could not read key '{}': {}", displayName_, key, sqlite3_errmsg(db_));
        return std::nullopt;
    }
    StoredValue v;
    if (const unsigned char* tag = sqlite3_column_text(s, 0))
        v.tag.assign(reinterpret_cast<const char*>(tag), static_cast<size_t>(sqlite3_column_bytes(s, 0)));
    // The type is asked before any value is fetched, as SQLite's accessors may convert the column.
    switch (sqlite3_column_type(s, 1)) {
        case SQLITE_INTEGER:
            v.column = StoredValue::Column::Integer;
            v.integer = sqlite3_column_int64(s, 1);
            break;
        case SQLITE_FLOAT:
            v.column = StoredValue::Column::Real;
            v.real = sqlite3_column_double(s, 1);
            break;
        case SQLITE_TEXT:
            v.column = StoredValue::Column::Text;
            if (const unsigned char* text = sqlite3_column_text(s, 1))
                v.text.assign(reinterpret_cast<const char*>(text),
                              static_cast<size_t>(sqlite3_column_bytes(s, 1)));
            break;
        case SQLITE_BLOB:
            v.column = StoredValue::Column::Blob;
            // SQLite returns a null pointer for a blob of zero length; the column is still marked
            // Blob and the text stays empty.
            if (const void* blob = sqlite3_column_blob(s, 1))
                v.text.assign(static_cast<const char*>(blob),
                              static_cast<size_t>(sqlite3_column_bytes(s, 1)));
            break;
        // WriteReal stores NaN this way, so the tag is what tells the caller how to take a null.
        default:
            v.column = StoredValue::Column::Null;
            break;
    }
    return v;
}

// Binds the key and tag and leaves the third parameter to the caller. On success the statement
// stays bound until Commit has run it; on failure it is cleared here, so no old key is left for
// the next write.
bool KeyValueTable::BeginWrite(std::string_view key, std::string_view tag) {
    if (!Usable()) return false;
    sqlite3_stmt* s = write_.get();
    if (BindText(s, 1, key) && BindText(s, 2, tag)) return true;
    Debug::LogError("{}: could not write key '{}': {}", displayName_, key, sqlite3_errmsg(db_));
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return false;
}

// Runs a bound statement once. writesFailing_ limits a run of failures to one error line, and the
// first success outside a batch ends the run with a notice.
bool KeyValueTable::Finish(sqlite3_stmt* s, std::string_view what, std::string_view key, bool batched) const {
    ResetOnExit reset{s};
    // In autocommit mode the write's own transaction commits (and, with synchronous=FULL, syncs the WAL)
    // before step returns. In a batch only the commit at its end tells whether writes succeed again.
    const int rc = sqlite3_step(s);
    if (rc == SQLITE_DONE || rc == SQLITE_ROW) {
        if (batched) return true;
        if (writesFailing_) Debug::Log("{}: writes succeed again", displayName_);
        writesFailing_ = false;
        return true;
    }
    if (!writesFailing_)
        Debug::LogError(
            "{}: could not {} key '{}': {}; further failed writes are not logged until one succeeds",
            displayName_, what, key, sqlite3_errmsg(db_));
    writesFailing_ = true;
    return false;
}

// `what` is the verb for the log line, `op` the name of the change given to the witness. Callers
// must have bound the statement fully; each path out leaves it reset and unbound.
bool KeyValueTable::Commit(sqlite3_stmt* s, std::string_view what, std::string_view op, std::string_view key,
                           std::string_view value) {
    WriteWitness::SyncPoint(db_);
    if (Batch* batch = OpenBatch(db_)) {
        // Inside a batch the statement only joins the transaction; its outcome is the batch's.
        if (witness_) witness_->Intent(table_, op, key, value);
        ++batch->writes;
        // After a failure SQLite may have ended the transaction itself: a later write would then commit
        // on its own, outside the batch that is about to be dropped.
        if (batch->failed) {
            // Finish does not run on this path, so its cleanup is done here.
            sqlite3_reset(s);
            sqlite3_clear_bindings(s);
            return false;
        }
        const bool ok = Finish(s, what, key, true);
        if (!ok) batch->failed = true;
        return ok;
    }
    if (witness_ == nullptr) return Finish(s, what, key);
    // The intent is recorded before the step and the outcome after it, so a process killed between
    // them leaves an intent without an outcome.
    witness_->Intent(table_, op, key, value);
    const bool ok = Finish(s, what, key);
    witness_->Outcome(ok ? WriteWitness::Phase::Committed : WriteWitness::Phase::Failed);
    return ok;
}

bool KeyValueTable::WriteInteger(std::string_view key, std::string_view tag, int64_t value) {
    if (!BeginWrite(key, tag)) return false;
    sqlite3_bind_int64(write_.get(), 3, value);
    // The text form is only for the witness, so it is not built without one.
    return Commit(write_.get(), "write", "set", key, witness_ ? std::to_string(value) : std::string());
}

bool KeyValueTable::WriteReal(std::string_view key, std::string_view tag, double value) {
    if (!BeginWrite(key, tag)) return false;
    if (std::isnan(value))
        sqlite3_bind_null(write_.get(), 3);
    else
        sqlite3_bind_double(write_.get(), 3, value);
    std::string witnessed;
    // Seventeen significant digits are enough to recover any finite double exactly: 0.1 becomes
    // 0.10000000000000001.
    if (witness_) witnessed = std::isnan(value) ? "nan" : fmt::format("{:.17g}", value);
    return Commit(write_.get(), "write", "set", key, witnessed);
}

bool KeyValueTable::WriteText(std::string_view key, std::string_view tag, std::string_view value) {
    if (!BeginWrite(key, tag)) return false;
    if (!BindText(write_.get(), 3, value)) {
        Debug::LogError("{}: could not write key '{}': {}", displayName_, key, sqlite3_errmsg(db_));
        // BeginWrite has already bound the key and tag, so they must be cleared before leaving.
        sqlite3_reset(write_.get());
        sqlite3_clear_bindings(write_.get());
        return false;
    }
    return Commit(write_.get(), "write", "set", key, value);
}

// Selects a constant, so the stored value is not fetched. False also covers an unusable table and
// a failed lookup.
bool KeyValueTable::Has(std::string_view key) const {
    if (!Usable()) return false;
    sqlite3_stmt* s = has_.get();
    ResetOnExit reset{s};
    if (!BindText(s, 1, key)) return false;
    const int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE)
        Debug::LogError("{}: could not look up key '{}': {}", displayName_, key, sqlite3_errmsg(db_));
    return false;
}

bool KeyValueTable::Delete(std::string_view key) {
    if (!Usable()) return false;
    if (!BindText(delete_.get(), 1, key)) {
        Debug::LogError("{}: could not delete key '{}': {}", displayName_, key, sqlite3_errmsg(db_));
        sqlite3_reset(delete_.get());
        sqlite3_clear_bindings(delete_.get());
        return false;
    }
    // Deleting a key that is not there still completes in SQLite, so true does not mean that a row
    // existed.
    return Commit(delete_.get(), "delete", "del", key, "");
}

bool KeyValueTable::DeleteAll() {
    if (!Usable()) return false;
    return Commit(deleteAll_.get(), "delete", "clear", "", "");
}

// COUNT yields one row even for an empty table, so any other result is an error, reported as 0.
int KeyValueTable::Count() const {
    if (!Usable()) return 0;
    sqlite3_stmt* s = count_.get();
    ResetOnExit reset{s};
    if (sqlite3_step(s) != SQLITE_ROW) {
        Debug::LogError("{}: could not count keys: {}", displayName_, sqlite3_errmsg(db_));
        return 0;
    }
    return sqlite3_column_int(s, 0);
}

// The key alone decides: a second, different message for the same key is not logged.
void KeyValueTable::WarnOnce(std::string_view key, std::string_view message) const {
    if (warned_.insert(std::string(key)).second) Debug::LogWarning(message);
}

void KeyValueTable::BeginBatch() {
    if (!Usable()) return;
    Batch& batch = Batches()[db_];
    // Only the outermost call opens the transaction; nested ones just raise the depth.
    if (batch.depth++ > 0) return;
    batch.failed = false;
    batch.writes = 0;
    char* error = nullptr;
    if (sqlite3_exec(db_, "BEGIN", nullptr, nullptr, &error) != SQLITE_OK) {
        // Without the transaction every write commits on its own, as outside a batch.
        Debug::LogError("{}: could not begin a batch of writes: {}", displayName_, error ? error : "");
        // With the depth back at 0, OpenBatch finds nothing: writes take the single-write path and
        // the matching EndBatch returns true.
        batch.depth = 0;
    } else if (witness_) {
        witness_->Begin();
    }
    sqlite3_free(error);
}

bool KeyValueTable::EndBatch() {
    Batch* batch = OpenBatch(db_);
    // At depth 2 the inner call lowers it to 1 and only reports whether the batch has failed so
    // far; the outer call lowers it to 0 and goes on to commit. Without an open batch there is
    // nothing to end, and the answer is true.
    if (batch == nullptr || --batch->depth > 0) return batch == nullptr || !batch->failed;
    const bool empty = batch->writes == 0;
    if (!empty) WriteWitness::SyncPoint(db_);
    bool ok = !batch->failed;
    char* error = nullptr;
    // A batch with a failed write skips COMMIT altogether, so either all of its changes are kept
    // or none.
    if (ok && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, &error) != SQLITE_OK) {
        ok = false;
        if (!writesFailing_)
            Debug::LogError(
                "{}: could not write a batch of {} changes: {}; none of them is kept, and further failed "
                "writes are not logged until one succeeds",
                displayName_, batch->writes, error ? error : "");
        writesFailing_ = true;
    } else if (ok && writesFailing_) {
        Debug::Log("{}: writes succeed again", displayName_);
        writesFailing_ = false;
    }
    sqlite3_free(error);
    // A failed COMMIT can leave the transaction open, which would swallow later writes. The result
    // is ignored because SQLite may already have rolled back by itself, leaving nothing to undo.
    if (!ok) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    if (witness_) witness_->Outcome(ok ? WriteWitness::Phase::Committed : WriteWitness::Phase::Failed);
    return ok;
}
