// The typed save store: bool, int32, int64, double, string and date-time values under string keys.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/DateTime.h"
#include "engine/storage/KeyValueTable.h"

/// One typed value per key, each write durable on return. A missing key reads as the caller's default and
/// stores nothing; a key holding another type than asked also reads as the default (one warning per key).
/// Obtained from Storage, which owns the connection it uses.
class SaveStore {
public:
    /// Uses the "save" table of db, which must exist and outlive the store.
    explicit SaveStore(sqlite3* db);

    /// Each setter returns true once the value is committed; the key then holds only this value.
    bool SetBool(std::string_view key, bool value);
    bool SetInt(std::string_view key, int32_t value);
    bool SetLong(std::string_view key, int64_t value);
    bool SetDouble(std::string_view key, double value);
    bool SetString(std::string_view key, std::string_view value);
    /// Stored as its ticks, so it reads back exactly.
    bool SetDateTime(std::string_view key, DateTime value);

    bool GetBool(std::string_view key, bool def = false) const;
    int32_t GetInt(std::string_view key, int32_t def = 0) const;
    int64_t GetLong(std::string_view key, int64_t def = 0) const;
    double GetDouble(std::string_view key, double def = 0.0) const;
    std::string GetString(std::string_view key, std::string_view def = "") const;
    DateTime GetDateTime(std::string_view key, DateTime def = DateTime::MinValue()) const;

    bool HasKey(std::string_view key) const { return table_.Has(key); }
    /// True when the key is gone afterwards.
    bool DeleteKey(std::string_view key) { return table_.Delete(key); }
    bool DeleteAll() { return table_.DeleteAll(); }
    /// Number of stored keys.
    int Count() const { return table_.Count(); }
    /// False when the table could not be prepared: reads give defaults, writes are dropped.
    bool ok() const { return table_.ok(); }
    /// Why the table could not be prepared; empty when ok().
    const std::string& error() const { return table_.error(); }

private:
    /// The stored row when it holds `tag`; otherwise nullopt, warning once when it holds something else.
    std::optional<StoredValue> ReadTyped(std::string_view key, std::string_view tag) const;
    /// The integer of a row tagged `tag` when it lies in [lo, hi]; otherwise nullopt (warned once).
    std::optional<int64_t> ReadInteger(std::string_view key, std::string_view tag, int64_t lo,
                                       int64_t hi) const;
    void WarnDamaged(std::string_view key, std::string_view tag) const;

    KeyValueTable table_;
};
