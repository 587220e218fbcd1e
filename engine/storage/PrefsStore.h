// The preferences store: strings, 32-bit ints and floats under string keys, each write durable on return.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/storage/KeyValueTable.h"

/// One typed value per key; reading a key as another type than it holds gives the caller's default (with
/// one warning per key). Obtained from Storage, which owns the connection it uses.
class PrefsStore {
public:
    /// Uses the "prefs" table of db, which must exist and outlive the store.
    explicit PrefsStore(sqlite3* db);

    /// Each setter returns true once the value is committed; the key then holds only this value.
    bool SetString(std::string_view key, std::string_view value);
    bool SetInt(std::string_view key, int32_t value);
    bool SetFloat(std::string_view key, float value);

    /// Each getter returns `def` when the key is missing or holds another type; it never writes.
    std::string GetString(std::string_view key, std::string_view def = "") const;
    int32_t GetInt(std::string_view key, int32_t def = 0) const;
    float GetFloat(std::string_view key, float def = 0.0f) const;

    bool HasKey(std::string_view key) const { return table_.Has(key); }
    /// True when the key is gone afterwards.
    bool DeleteKey(std::string_view key) { return table_.Delete(key); }
    bool DeleteAll() { return table_.DeleteAll(); }
    /// See KeyValueTable::BeginBatch: a batch covers every table of this store's connection.
    void BeginBatch() { table_.BeginBatch(); }
    bool EndBatch() { return table_.EndBatch(); }
    /// Number of stored keys.
    int Count() const { return table_.Count(); }
    /// False when the table could not be prepared: reads give defaults, writes are dropped.
    bool ok() const { return table_.ok(); }
    /// Why the table could not be prepared; empty when ok().
    const std::string& error() const { return table_.error(); }

private:
    /// The stored row when it holds `tag`; otherwise nullopt, warning once when it holds something else.
    std::optional<StoredValue> ReadTyped(std::string_view key, std::string_view tag) const;

    KeyValueTable table_;
};
