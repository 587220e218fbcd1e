// The store file: one SQLite database holding the preferences and save stores, recovered when damaged.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/storage/PrefsStore.h"
#include "engine/storage/SaveStore.h"

struct sqlite3;

/// Owns the connection to `recess.db` in the data folder and the two stores on it. Single-threaded.
class Storage {
    struct ConnectionCloser {
        void operator()(sqlite3* db) const;
    };
    using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;
    /// Lets only Storage's own factories construct one (through std::make_unique).
    struct Key {
        explicit Key() = default;
    };
    struct Attempt;

public:
    /// File name of the store inside the data folder.
    static constexpr const char* kFileName = "recess.db";

    /// Never fails. Creates the folder when needed. A file that cannot be opened, is not a database, fails
    /// its quick check or has foreign tables is renamed to "recess.db.corrupt-<UTC stamp>" (kept, never
    /// deleted), an error is logged, and a fresh store takes its place. A file that is only busy (locked by
    /// another process), hit an I/O error or sits on a full disk is left alone, and what it holds is read
    /// into memory for this session. When no file store can be had, the stores live in memory for this
    /// session, with an error logged.
    static std::unique_ptr<Storage> Open(const std::filesystem::path& dataDir);
    /// A store that lives in memory only, for tests and fallbacks; nothing is logged.
    static std::unique_ptr<Storage> OpenInMemory();

    /// Only reachable from Open and OpenInMemory.
    Storage(Key, Connection db, std::filesystem::path file);
    ~Storage();
    Storage(const Storage&) = delete;
    Storage& operator=(const Storage&) = delete;

    PrefsStore& prefs() { return *prefs_; }
    SaveStore& save() { return *save_; }
    /// The database file; empty when the stores live in memory.
    const std::filesystem::path& path() const { return path_; }
    bool inMemory() const { return path_.empty(); }

private:
    static Attempt TryOpen(const std::filesystem::path& file);
    /// An in-memory store holding the rows of `file` that can be read without writing to it; null (with
    /// `error`) when they cannot.
    static std::unique_ptr<Storage> ReadIntoMemory(const std::filesystem::path& file, std::string& error);

    // Declared before the stores so their statements are finalized before the connection closes.
    Connection db_;
    std::filesystem::path path_;
    std::unique_ptr<PrefsStore> prefs_;
    std::unique_ptr<SaveStore> save_;
};
