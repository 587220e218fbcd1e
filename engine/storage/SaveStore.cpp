// The typed save store over the "save" table: tags "bool", "int", "long", "double", "string", "datetime".
#include "engine/storage/SaveStore.h"

#include <fmt/format.h>

#include <limits>

namespace {
// Turns six value types into tagged rows of one table. Bools, both integer types and date-times
// are stored as integers and read through ReadInteger, which adds a range check to ReadTyped's tag
// check; doubles and strings call ReadTyped and check the column themselves. A read that fails a
// check ends in the caller's default and leaves the row untouched. The tags are written into the
// file, so renaming one makes rows saved under it read as defaults.
constexpr std::string_view kBool = "bool";
constexpr std::string_view kInt = "int";
constexpr std::string_view kLong = "long";
constexpr std::string_view kDouble = "double";
constexpr std::string_view kString = "string";
constexpr std::string_view kDateTime = "datetime";
}  // namespace

SaveStore::SaveStore(sqlite3* db) : table_(db, "save", "SaveGame") {}

bool SaveStore::SetBool(std::string_view key, bool value) {
    return table_.WriteInteger(key, kBool, value ? 1 : 0);
}
bool SaveStore::SetInt(std::string_view key, int32_t value) {
    return table_.WriteInteger(key, kInt, value);
}
bool SaveStore::SetLong(std::string_view key, int64_t value) {
    return table_.WriteInteger(key, kLong, value);
}
bool SaveStore::SetDouble(std::string_view key, double value) {
    return table_.WriteReal(key, kDouble, value);
}
bool SaveStore::SetString(std::string_view key, std::string_view value) {
    return table_.WriteText(key, kString, value);
}
bool SaveStore::SetDateTime(std::string_view key, DateTime value) {
    return table_.WriteInteger(key, kDateTime, value.ticks);
}

std::optional<StoredValue> SaveStore::ReadTyped(std::string_view key, std::string_view tag) const {
    std::optional<StoredValue> v = table_.Read(key);
    if (!v) return std::nullopt;
    // Tags must match exactly, even between integer types: after SetInt(k, 5), GetLong(k, 0) gives
    // 0, not 5.
    if (v->tag != tag) {
        table_.WarnOnce(key, fmt::format("SaveGame: key '{}' holds a {} value, not {}; using the default",
                                         key, v->tag, tag));
        return std::nullopt;
    }
    return v;
}

// WarnOnce counts by key alone, so a key already warned about for its type gets no second warning
// here.
void SaveStore::WarnDamaged(std::string_view key, std::string_view tag) const {
    table_.WarnOnce(key,
                    fmt::format("SaveGame: key '{}' has a damaged {} value; using the default", key, tag));
}

std::optional<int64_t> SaveStore::ReadInteger(std::string_view key, std::string_view tag, int64_t lo,
                                              int64_t hi) const {
    std::optional<StoredValue> v = ReadTyped(key, tag);
    if (!v) return std::nullopt;
    // Both bounds are inclusive. Checking here is what keeps GetInt's narrowing cast from
    // wrapping: 3000000000 tagged int is rejected before it gets there.
    if (v->column != StoredValue::Column::Integer || v->integer < lo || v->integer > hi) {
        WarnDamaged(key, tag);
        return std::nullopt;
    }
    return v->integer;
}

bool SaveStore::GetBool(std::string_view key, bool def) const {
    // A stored 2 lies outside [0, 1], so it gives def rather than true.
    const std::optional<int64_t> v = ReadInteger(key, kBool, 0, 1);
    return v ? *v == 1 : def;
}

int32_t SaveStore::GetInt(std::string_view key, int32_t def) const {
    const std::optional<int64_t> v =
        ReadInteger(key, kInt, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    return v ? static_cast<int32_t>(*v) : def;
}

int64_t SaveStore::GetLong(std::string_view key, int64_t def) const {
    // The full int64 range lets any integer pass, so only the tag and column checks can reject a
    // row.
    const std::optional<int64_t> v =
        ReadInteger(key, kLong, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max());
    return v ? *v : def;
}

double SaveStore::GetDouble(std::string_view key, double def) const {
    std::optional<StoredValue> v = ReadTyped(key, kDouble);
    if (!v) return def;
    switch (v->column) {
        case StoredValue::Column::Real:
            return v->real;
        case StoredValue::Column::Integer:
            // Integers beyond 2^53 may be rounded: 9007199254740993 becomes 9007199254740992.
            return static_cast<double>(v->integer);
        case StoredValue::Column::Null:
            return std::numeric_limits<double>::quiet_NaN();  // NaN is kept as NULL
        default:
            break;
    }
    WarnDamaged(key, kDouble);
    return def;
}

std::string SaveStore::GetString(std::string_view key, std::string_view def) const {
    std::optional<StoredValue> v = ReadTyped(key, kString);
    if (!v) return std::string(def);
    // Blob contents arrive in text as well, so both columns are accepted.
    if (v->column != StoredValue::Column::Text && v->column != StoredValue::Column::Blob) {
        WarnDamaged(key, kString);
        return std::string(def);
    }
    return std::move(v->text);
}

DateTime SaveStore::GetDateTime(std::string_view key, DateTime def) const {
    // Ticks below 0 or above MaxTicks do not reach FromTicks: a stored -1 gives def.
    const std::optional<int64_t> v = ReadInteger(key, kDateTime, 0, DateTime::MaxTicks);
    return v ? DateTime::FromTicks(*v) : def;
}
