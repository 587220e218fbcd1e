// Reading a mini-game's authored tuning and stage tables: typed values with defaults, ranges and one
// warning per bad value.
#pragma once

#include "engine/base/Json.h"
#include "engine/base/Math.h"

#include <string>
#include <string_view>
#include <vector>

/// A view of one JSON object of an authored file. Missing members keep their defaults silently; a member
/// of the wrong type or outside its range warns once (naming the file and the member) and keeps the
/// default or the nearest allowed value.
class StageJson {
public:
    /// The file under assets/; an unreadable file warns and reads as an empty object (every default).
    static StageJson Load(const std::string& relativePath);
    StageJson(Json data, std::string where);

    bool Has(std::string_view key) const;
    float Float(std::string_view key, float def, float lo, float hi) const;
    int Int(std::string_view key, int def, int lo, int hi) const;
    bool Bool(std::string_view key, bool def) const;
    std::string String(std::string_view key, const std::string& def) const;
    /// [x, y, z].
    Vector3 Vec3(std::string_view key, const Vector3& def) const;
    /// [min, max] with lo <= min <= max <= hi.
    Vector2 Range(std::string_view key, const Vector2& def, float lo, float hi) const;
    /// A list of [x, y, z]; a malformed item warns and is skipped.
    std::vector<Vector3> Vec3List(std::string_view key, const std::vector<Vector3>& def) const;
    /// A list of texts; an item that is not a text warns and is skipped.
    std::vector<std::string> Strings(std::string_view key, const std::vector<std::string>& def) const;
    /// "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)] in 0..1.
    Color Colour(std::string_view key, const Color& def) const;
    /// The member as an object view (empty when missing or not an object).
    StageJson Object(std::string_view key) const;
    /// The members of an array that are objects (a non-object item warns and is skipped).
    std::vector<StageJson> Objects(std::string_view key) const;
    const Json& json() const { return data_; }
    const std::string& where() const { return where_; }

    /// Parses a colour value as `Colour` does; false when malformed.
    static bool ParseColour(const Json& v, Color& out);

private:
    const Json* Find(std::string_view key) const;
    void Warn(std::string_view key, std::string_view what) const;

    Json data_;
    std::string where_;
};
