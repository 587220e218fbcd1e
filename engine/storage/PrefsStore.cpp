// The preferences store over the "prefs" table: type tags "string", "int" and "float".
#include "engine/storage/PrefsStore.h"

#include <fmt/format.h>

#include <limits>

namespace {
// Maps three value types onto rows of one table: a setter writes the value with its tag, and a
// getter accepts the row only when the tag matches and the column's content fits the type.
// ReadTyped does the tag check for the getters, which then check the column themselves. The tags
// are stored in the file, so changing one makes existing rows of that type read as the default.
constexpr std::string_view kString = "string";
constexpr std::string_view kInt = "int";
constexpr std::string_view kFloat = "float";
}  // namespace

PrefsStore::PrefsStore(sqlite3* db) : table_(db, "prefs", "PlayerPrefs") {}

bool PrefsStore::SetString(std::string_view key, std::string_view value) {
    return table_.WriteText(key, kString, value);
}
bool PrefsStore::SetInt(std::string_view key, int32_t value) {
    return table_.WriteInteger(key, kInt, value);
}
bool PrefsStore::SetFloat(std::string_view key, float value) {
    return table_.WriteReal(key, kFloat, value);
}

std::optional<StoredValue> PrefsStore::ReadTyped(std::string_view key, std::string_view tag) const {
    std::optional<StoredValue> v = table_.Read(key);
    if (!v) return std::nullopt;
    // A missing key gives nullopt silently, a wrong tag gives it with a warning. No conversion is
    // tried: after SetInt(k, 5), GetFloat(k, 1.0f) gives 1.0f.
    if (v->tag != tag) {
        table_.WarnOnce(key, fmt::format("PlayerPrefs: key '{}' holds a {} value, not {}; using the default",
                                         key, v->tag, tag));
        return std::nullopt;
    }
    return v;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view def) const {
    std::optional<StoredValue> v = ReadTyped(key, kString);
    if (!v) return std::string(def);
    if (v->column != StoredValue::Column::Text && v->column != StoredValue::Column::Blob) {
        table_.WarnOnce(
            key, fmt::format("PlayerPrefs: key '{}' has a damaged string value; using the default", key));
        return std::string(def);
    }
    return std::move(v->text);
}

int32_t PrefsStore::GetInt(std::string_view key, int32_t def) const {
    std::optional<StoredValue> v = ReadTyped(key, kInt);
    if (!v) return def;
    // The column can hold 64 bits, so the range is checked before the narrowing cast: 3000000000
    // tagged int gives def instead of a wrapped number.
    if (v->column != StoredValue::Column::Integer || v->integer < std::numeric_limits<int32_t>::min() ||
        v->integer > std::numeric_limits<int32_t>::max()) {
        table_.WarnOnce(key,
                        fmt::format("PlayerPrefs: key '{}' has a damaged int value; using the default", key));
        return def;
    }
    return static_cast<int32_t>(v->integer);
}

float PrefsStore::GetFloat(std::string_view key, float def) const {
    std::optional<StoredValue> v = ReadTyped(key, kFloat);
    if (!v) return def;
    switch (v->column) {
        case StoredValue::Column::Real:
            // SetFloat widened a float to double, which is exact, so narrowing restores the same
            // value.
            return static_cast<float>(v->real);
        case StoredValue::Column::Integer:
            return static_cast<float>(v->integer);
        case StoredValue::Column::Null:
            return std::numeric_limits<float>::quiet_NaN();  // NaN is kept as NULL
        default:
            break;
    }
    // Reached for Text or Blob contents under the float tag.
    table_.WarnOnce(key,
                    fmt::format("PlayerPrefs: key '{}' has a damaged float value; using the default", key));
    return def;
}
