// Reading authored JSON (tuning, stage tables, layouts, presets): typed values with defaults, ranges and
// one warning per bad value, and field lists written once per definition struct that serve reading, a
// dump of the defaults and a check for keys nothing reads.
#pragma once

#include "engine/base/Json.h"
#include "engine/base/Math.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

/// A view of one JSON object of an authored file. Missing members keep their defaults silently; a member
/// of the wrong type or outside its range warns once (naming the file and the member's path) and keeps the
/// default.
class StageJson {
public:
    /// The file under assets/; an unreadable file warns and reads as an empty object (every default).
    static StageJson Load(const std::string& relativePath);
    /// `file` names the source in warnings; `path` is where this object sits in it ("camera.win").
    StageJson(Json data, std::string file, std::string path = {});

    bool Has(std::string_view key) const;
    /// The member, or null when missing.
    const Json* Find(std::string_view key) const;
    float Float(std::string_view key, float def, float lo, float hi) const;
    int Int(std::string_view key, int def, int lo, int hi) const;
    bool Bool(std::string_view key, bool def) const;
    std::string String(std::string_view key, const std::string& def) const;
    /// [x, y, z].
    Vector3 Vec3(std::string_view key, const Vector3& def) const;
    /// [x, y], each within lo..hi (two independent numbers, not an ordered range).
    Vector2 Pair(std::string_view key, const Vector2& def, float lo, float hi) const;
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

    /// Members that are not in `known` and not notes for authors ("about", "comment", "note", "notes" or
    /// a name starting with '_'), in file order.
    std::vector<std::string> UnknownKeys(const std::vector<std::string_view>& known) const;
    /// One warning for each key `UnknownKeys` gives.
    void WarnUnknown(const std::vector<std::string_view>& known) const;

    /// "<file>: '<path.key>' <what>".
    void Warn(std::string_view key, std::string_view what) const;
    /// A list that read empty (none given, or every entry refused) leaves nothing to play: warns under
    /// `key` with `what` and adds one entry of defaults.
    template <class T>
    void KeepOne(std::string_view key, std::vector<T>& list, std::string_view what) const {
        if (!list.empty()) return;
        Warn(key, what);
        list.emplace_back();
    }
    /// "<file>: '<path>' <what>", or "<file>: <what>" at the top of the file.
    void Note(std::string_view what) const;
    /// The member's path in the file ("camera.win.position").
    std::string PathOf(std::string_view key) const;

    const Json& json() const { return data_; }
    const std::string& file() const { return file_; }
    const std::string& path() const { return path_; }

    /// Parses a colour value as `Colour` does; false when malformed.
    static bool ParseColour(const Json& v, Color& out);
    /// "#RRGGBB", or "#RRGGBBAA" when not opaque.
    static std::string HexOf(const Color& c);

private:
    Json data_;
    std::string file_;
    std::string path_;
};

class FieldVisitor;

/// Access to a list of definition structs for `FieldVisitor::List`.
class FieldItems {
public:
    virtual size_t size() const = 0;
    virtual void Clear() = 0;
    /// Appends a default item.
    virtual void Append() = 0;
    virtual void Visit(size_t index, FieldVisitor& v) = 0;
    /// Visits a default item that is not in the list (for checking keys).
    virtual void VisitSpare(FieldVisitor& v) = 0;

protected:
    ~FieldItems() = default;
};

/// What a field list is walked with: a reader, the defaults writer or the key check. A definition's field
/// list is one function, `void Fields(Def& d, FieldVisitor& v)`, calling `v` once for every authored
/// member:
///   v("speed", d.speed, 0, 100);  v("count", d.count, 1, 12);  v("tint", d.tint);
///   v.Range("zone", d.zone, 0, 1);  v.Object("camera", d.camera);
/// The member's type picks the overload, so whole-number bounds serve a float member too.
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    virtual void operator()(std::string_view key, float& field, float lo, float hi) = 0;
    virtual void operator()(std::string_view key, int& field, int lo, int hi) = 0;
    virtual void operator()(std::string_view key, bool& field) = 0;
    virtual void operator()(std::string_view key, std::string& field) = 0;
    /// [x, y], each within lo..hi.
    virtual void operator()(std::string_view key, Vector2& field, float lo, float hi) = 0;
    virtual void operator()(std::string_view key, Vector3& field) = 0;
    virtual void operator()(std::string_view key, Color& field) = 0;
    virtual void operator()(std::string_view key, std::vector<Vector3>& field) = 0;
    virtual void operator()(std::string_view key, std::vector<std::string>& field) = 0;
    /// [min, max] with lo <= min <= max <= hi.
    virtual void Range(std::string_view key, Vector2& field, float lo, float hi) = 0;
    /// The nested object `key`, whose members `fields` visits with the visitor it is given.
    virtual void Section(std::string_view key, const std::function<void(FieldVisitor&)>& fields) = 0;
    /// A value of its own shape: `read` gets the owning object and the member when the member is there
    /// (and warns itself about what it cannot use); `write` gives the JSON of the current value, or null to
    /// leave the key out.
    virtual void Custom(std::string_view key, const std::function<void(const StageJson&, const Json&)>& read,
                        const std::function<Json()>& write) = 0;
    /// A list of objects; reading replaces the list with the items read (a present list that is not one
    /// warns and keeps the items). `admit` may refuse an item before it is read (it warns itself).
    virtual void Items(std::string_view key, FieldItems& items,
                       const std::function<bool(const StageJson&)>& admit) = 0;

    /// A nested definition struct with its own `Fields`.
    template <class T>
    void Object(std::string_view key, T& sub) {
        Section(key, [&sub](FieldVisitor& v) { Fields(sub, v); });
    }
    /// A list of definition structs, each visited by `fields(item, visitor)`.
    template <class T, class F>
    void List(std::string_view key, std::vector<T>& items, F fields,
              const std::function<bool(const StageJson&)>& admit = {}) {
        struct Access final : FieldItems {
            Access(std::vector<T>& i, F& f) : items(i), fields(f) {}
            size_t size() const override { return items.size(); }
            void Clear() override { items.clear(); }
            void Append() override { items.emplace_back(); }
            void Visit(size_t index, FieldVisitor& v) override { fields(items[index], v); }
            void VisitSpare(FieldVisitor& v) override {
                T spare{};
                fields(spare, v);
            }
            std::vector<T>& items;
            F& fields;
        } access(items, fields);
        Items(key, access, admit);
    }
};

using FieldList = std::function<void(FieldVisitor&)>;

/// Reads what `fields` lists from `j`: missing members keep their values, bad ones warn and keep them,
/// and a member nothing reads warns as an unknown setting.
void ReadWith(const StageJson& j, const FieldList& fields);
/// The JSON of the current values, in list order (for a dump of the defaults).
Json DumpWith(const FieldList& fields);
/// The members of `j` (with their paths) that `fields` does not list, notes for authors aside.
std::vector<std::string> UnknownKeysWith(const StageJson& j, const FieldList& fields);

/// The same for a struct with a `Fields(T&, FieldVisitor&)` found by argument lookup.
template <class T>
void ReadFields(const StageJson& j, T& def) {
    ReadWith(j, [&def](FieldVisitor& v) { Fields(def, v); });
}
template <class T>
Json DumpFields(T def) {
    return DumpWith([&def](FieldVisitor& v) { Fields(def, v); });
}
template <class T>
std::vector<std::string> UnknownKeys(const StageJson& j, T def) {
    return UnknownKeysWith(j, [&def](FieldVisitor& v) { Fields(def, v); });
}
