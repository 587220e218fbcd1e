// Opening the store file: integrity check, durable journal settings, schema, and moving a damaged file aside.
#include "engine/storage/Storage.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <sqlite3.h>

#include <cctype>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/DateTime.h"
#include "engine/base/Log.h"

namespace fs = std::filesystem;

struct Storage::Attempt {
    std::unique_ptr<Storage> storage;
    /// Why the file is unusable, phrased to follow its name ("is not a database").
    std::string reason;
    /// The file itself is at fault, so a fresh file in its place will do better.
    bool damaged = false;
};

namespace {

// No declared type on value: SQLite then keeps each value exactly as bound (no affinity conversions).
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT "
    "ROWID;"
    "CREATE TABLE IF NOT EXISTS save (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT "
    "ROWID;";

struct ExecResult {
    int rc = SQLITE_OK;
    std::string message;
    std::vector<std::string> rows;  // first column of each row
};

ExecResult Exec(sqlite3* db, const char* sql) {
    ExecResult r;
    char* error = nullptr;
    auto collect = [](void* out, int columns, char** values, char**) {
        static_cast<ExecResult*>(out)->rows.emplace_back(columns > 0 && values[0] ? values[0] : "");
        return 0;
    };
    r.rc = sqlite3_exec(db, sql, collect, &r, &error);
    if (r.rc != SQLITE_OK) r.message = error ? error : sqlite3_errstr(r.rc);
    sqlite3_free(error);
    return r;
}

/// Failures that come from the file's contents or its permissions, which a fresh file cures. Busy or locked
/// files, I/O errors, a full disk and memory exhaustion are not the file's fault: it is left alone.
bool IsDamage(int rc) {
    switch (rc & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_FORMAT:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_READONLY:
        case SQLITE_ERROR:
            return true;
        default:
            return false;
    }
}

std::string Describe(int rc, const std::string& message) {
    switch (rc & 0xff) {
        case SQLITE_NOTADB:
            return "is not a database";
        case SQLITE_CORRUPT:
            return fmt::format("is damaged ({})", message);
        default:
            return fmt::format("could not be opened ({})", message);
    }
}

fs::path WithSuffix(const fs::path& p, std::string_view suffix) {
    fs::path out = p;
    out += std::string(suffix);
    return out;
}

/// Renames the file and its SQLite side files to "<file>.corrupt-<UTC stamp>[-n]"; nullopt when it could not.
/// The side files must go too: a stale write-ahead log left beside a fresh file would be replayed into it.
std::optional<fs::path> MoveAside(const fs::path& file, std::string& error) {
    const double unixSeconds =
        std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    const DateTime now = DateTime::FromUnixSeconds(unixSeconds);
    const std::string stamp = fmt::format("{:04}{:02}{:02}T{:02}{:02}{:02}Z", now.Year(), now.Month(),
                                          now.Day(), now.Hour(), now.Minute(), now.Second());
    std::error_code ec;
    fs::path target;
    for (int n = 1;; ++n) {
        target = WithSuffix(file, ".corrupt-" + stamp + (n > 1 ? fmt::format("-{}", n) : ""));
        if (!fs::exists(fs::symlink_status(target, ec))) break;
        if (n >= 1000) {
            error = "too many earlier copies with the same stamp";
            return std::nullopt;
        }
    }
    fs::rename(file, target, ec);
    if (ec) {
        error = ec.message();
        return std::nullopt;
    }
    for (const char* side : {"-wal", "-shm", "-journal"}) {
        const fs::path from = WithSuffix(file, side);
        if (!fs::exists(fs::symlink_status(from, ec))) continue;
        fs::rename(from, WithSuffix(target, side), ec);
        if (ec) Debug::LogError("Storage: could not move {} aside ({})", from.string(), ec.message());
    }
    return target;
}

/// "file:" URI of a path, with every byte outside the unreserved set and '/' percent-encoded.
std::string FileUri(const fs::path& file) {
    std::string uri = "file:";
    for (const unsigned char c : file.string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~')
            uri += static_cast<char>(c);
        else
            uri += fmt::format("%{:02X}", c);
    }
    return uri;
}

/// Copies the rows of a store file that can still be read into the tables of `target`, so that a session
/// on a folder that cannot be written (or a full disk) still sees the player's progress. Nothing is written
/// to the file: it is opened read-only, which also reads the writes still waiting in a write-ahead log left
/// by a process that was killed; when that cannot be done (no side files and a folder where none can be
/// made) it is opened immutable (no lock, no side file), and a log left without its side files is not seen.
/// False (with `error`) when the file is unreadable, fails its check or has tables this game did not make.
bool CopyReadableRows(const fs::path& file, sqlite3* target, std::string& error) {
    sqlite3* raw = nullptr;
    int rc = SQLITE_ERROR;
    for (const char* query : {"?mode=ro", "?immutable=1"}) {
        if (raw) sqlite3_close_v2(raw);
        raw = nullptr;
        const std::string uri = FileUri(file) + query;
        rc = sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        // Opening is lazy: the first read shows whether the file and its log can be used this way.
        if (rc == SQLITE_OK) rc = Exec(raw, "SELECT count(*) FROM sqlite_schema").rc;
        if (rc == SQLITE_OK) break;
    }
    std::unique_ptr<sqlite3, decltype(&sqlite3_close_v2)> source(raw, &sqlite3_close_v2);
    if (rc != SQLITE_OK) {
        error = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
        return false;
    }
    ExecResult check = Exec(raw, "PRAGMA quick_check");
    if (check.rc != SQLITE_OK || check.rows != std::vector<std::string>{"ok"}) {
        error = check.rc != SQLITE_OK ? check.message : "it fails its integrity check";
        return false;
    }
    if (Exec(target, "BEGIN").rc != SQLITE_OK) {
        error = sqlite3_errmsg(target);
        return false;
    }
    for (const char* table : {"prefs", "save"}) {
        ExecResult columns =
            Exec(raw, fmt::format("SELECT name FROM pragma_table_info('{}')", table).c_str());
        if (columns.rc != SQLITE_OK || columns.rows.empty()) continue;  // a table not made yet holds nothing
        if (columns.rows != std::vector<std::string>{"key", "type", "value"}) {
            error = fmt::format("{} has columns this game did not make", table);
            Exec(target, "ROLLBACK");
            return false;
        }
        sqlite3_stmt* read = nullptr;
        sqlite3_stmt* write = nullptr;
        sqlite3_prepare_v2(raw, fmt::format("SELECT key, type, value FROM {}", table).c_str(), -1, &read,
                           nullptr);
        sqlite3_prepare_v2(
            target,
            fmt::format("INSERT OR REPLACE INTO {} (key, type, value) VALUES (?1, ?2, ?3)", table).c_str(),
            -1, &write, nullptr);
        SqliteStatement readOwner(read), writeOwner(write);
        int step = SQLITE_ERROR;
        while (read && write && (step = sqlite3_step(read)) == SQLITE_ROW) {
            for (int i = 0; i < 3; ++i)
                sqlite3_bind_value(write, i + 1, sqlite3_column_value(read, i));
            if (sqlite3_step(write) != SQLITE_DONE) break;
            sqlite3_reset(write);
        }
        if (step != SQLITE_DONE) {
            error = read && write && step == SQLITE_ROW ? sqlite3_errmsg(target) : sqlite3_errmsg(raw);
            Exec(target, "ROLLBACK");
            return false;
        }
    }
    if (Exec(target, "COMMIT").rc != SQLITE_OK) {
        error = sqlite3_errmsg(target);
        Exec(target, "ROLLBACK");
        return false;
    }
    return true;
}

}  // namespace

void Storage::ConnectionCloser::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

Storage::Storage(Key, Connection db, fs::path file)
    : db_(std::move(db)),
      path_(std::move(file)),
      prefs_(std::make_unique<PrefsStore>(db_.get())),
      save_(std::make_unique<SaveStore>(db_.get())) {}

Storage::~Storage() = default;

Storage::Attempt Storage::TryOpen(const fs::path& file) {
    Attempt a;
    const bool memory = file.empty();
    auto fail = [&a](int rc, std::string reason) {
        a.damaged = IsDamage(rc);
        a.reason = std::move(reason);
        return std::move(a);
    };

    sqlite3* raw = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    const int rc = sqlite3_open_v2(memory ? ":memory:" : file.c_str(), &raw, flags, nullptr);
    Connection db(raw);  // a failed open can still hand back a handle that needs closing
    if (rc != SQLITE_OK) return fail(rc, Describe(rc, raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc)));
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, 2000);  // ms; another process briefly holding the lock is not damage

    // Checked before anything below writes to the file.
    ExecResult check = Exec(raw, "PRAGMA quick_check");
    if (check.rc != SQLITE_OK) return fail(check.rc, Describe(check.rc, check.message));
    if (check.rows.size() != 1 || check.rows[0] != "ok") {
        std::string first = check.rows.empty() ? "no answer" : check.rows[0];
        if (first.rfind("*** in database", 0) == 0 && check.rows.size() > 1) first = check.rows[1];
        a.damaged = true;
        a.reason = fmt::format("failed its integrity check ({})", first);
        return a;
    }

    // Also before any write, so a foreign file is kept exactly as it was found.
    for (const char* table : {"prefs", "save"}) {
        ExecResult columns =
            Exec(raw, fmt::format("SELECT name FROM pragma_table_info('{}')", table).c_str());
        if (columns.rc != SQLITE_OK) return fail(columns.rc, Describe(columns.rc, columns.message));
        if (!columns.rows.empty() && columns.rows != std::vector<std::string>{"key", "type", "value"}) {
            a.damaged = true;
            a.reason = fmt::format("has tables this game did not make ({} has columns {})", table,
                                   fmt::join(columns.rows, ", "));
            return a;
        }
    }

    if (!memory) {
        // WAL with synchronous=FULL: a write is in the log and synced before the call returns, so it survives
        // the process being killed and a power cut alike.
        ExecResult mode = Exec(raw, "PRAGMA journal_mode=WAL");
        if (mode.rc != SQLITE_OK) return fail(mode.rc, Describe(mode.rc, mode.message));
        if (mode.rows.empty() || mode.rows[0] != "wal")
            Debug::LogWarning(
                "Storage: {} cannot use a write-ahead log (journal mode '{}'); writes stay durable",
                file.string(), mode.rows.empty() ? "" : mode.rows[0]);
    }
    for (const char* sql : {"PRAGMA synchronous=FULL", kSchema}) {
        ExecResult r = Exec(raw, sql);
        if (r.rc != SQLITE_OK) return fail(r.rc, Describe(r.rc, r.message));
    }

    auto storage = std::make_unique<Storage>(Key{}, std::move(db), file);
    if (!storage->prefs_->ok() || !storage->save_->ok()) {
        a.damaged = true;
        a.reason = fmt::format("has tables this game did not make ({}{})", storage->prefs_->error(),
                               storage->save_->error());
        return a;  // storage closes the connection on the way out, before the file is moved
    }
    a.storage = std::move(storage);
    return a;
}

std::unique_ptr<Storage> Storage::OpenInMemory() {
    Attempt a = TryOpen({});
    if (a.storage) return std::move(a.storage);
    Debug::LogError("Storage: even an in-memory store could not be made ({}); nothing will be kept",
                    a.reason);
    return std::make_unique<Storage>(Key{}, Connection{}, fs::path{});
}

std::unique_ptr<Storage> Storage::ReadIntoMemory(const fs::path& file, std::string& error) {
    std::unique_ptr<Storage> memory = OpenInMemory();
    if (!memory->db_) {
        error = "no in-memory store could be made";
        return nullptr;
    }
    if (!CopyReadableRows(file, memory->db_.get(), error)) return nullptr;
    return memory;
}

std::unique_ptr<Storage> Storage::Open(const fs::path& dataDir) {
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec) {
        Debug::LogError("Storage: cannot create the data folder {} ({}); this session's data stays in memory",
                        dataDir.string(), ec.message());
        return OpenInMemory();
    }
    const fs::path file = dataDir / kFileName;
    Attempt first = TryOpen(file);
    if (first.storage) {
        Debug::Log("Storage: using {}", file.string());
        return std::move(first.storage);
    }
    const bool exists = fs::exists(fs::symlink_status(file, ec));
    if (!first.damaged && exists) {
        // Not the file's fault (a full disk, an I/O error, a lock held too long): it is left as it is, but
        // what it holds is still the player's progress.
        std::string copyError;
        if (std::unique_ptr<Storage> memory = ReadIntoMemory(file, copyError)) {
            Debug::LogError(
                "Storage: {} {}; the file is left as it is, its data is read into memory and this session's "
                "changes will not be kept",
                file.string(), first.reason);
            return memory;
        }
        Debug::LogError(
            "Storage: {} {} and cannot be read ({}); the file is left as it is and this session's data stays in "
            "memory",
            file.string(), first.reason, copyError);
        return OpenInMemory();
    }
    if (!first.damaged || !exists) {
        Debug::LogError("Storage: {} {}; the file is left as it is and this session's data stays in memory",
                        file.string(), first.reason);
        return OpenInMemory();
    }
    std::string moveError;
    const std::optional<fs::path> moved = MoveAside(file, moveError);
    if (!moved) {
        // Typically a read-only folder: the file cannot be replaced, but what it holds may still be read.
        std::string copyError;
        if (std::unique_ptr<Storage> memory = ReadIntoMemory(file, copyError)) {
            Debug::LogError(
                "Storage: {} {} and could not be moved aside ({}); its data is read into memory and this "
                "session's changes will not be kept",
                file.string(), first.reason, moveError);
            return memory;
        }
        Debug::LogError(
            "Storage: {} {} and could not be moved aside ({}) nor read ({}); this session's data stays in memory",
            file.string(), first.reason, moveError, copyError);
        return OpenInMemory();
    }
    Debug::LogError("Storage: {} {}; moved it to {} and started a fresh store", file.string(), first.reason,
                    moved->string());
    Attempt fresh = TryOpen(file);
    if (fresh.storage) return std::move(fresh.storage);
    Debug::LogError("Storage: a fresh store at {} {}; this session's data stays in memory", file.string(),
                    fresh.reason);
    return OpenInMemory();
}
