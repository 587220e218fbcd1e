// Typed reads of authored data with safe fallbacks, and the three walks of a field list.
#include "engine/base/StageJson.h"

#include "engine/base/Assets.h"
#include "engine/base/Log.h"

#include <algorithm>
#include <cmath>

// Reads authored JSON into typed values, falling back to a default and logging a warning when a
// value has the wrong type or is out of bounds. Load starts from a file, and one that cannot be
// read or is not an object becomes an empty object, so later lookups give their defaults. Object
// and Objects hand out nested views that carry the file name and a growing path for the warnings.
// A field list is a function that names its fields to a visitor: ReadWith fills the fields from
// JSON, DumpWith writes them back, and UnknownKeysWith collects the keys that the list does not
// name.
StageJson StageJson::Load(const std::string& relativePath) {
    auto loaded = Assets::LoadJson(relativePath);
    if (!loaded) {
        Debug::LogWarning("{}: cannot be read ({}); using the built-in defaults", relativePath,
                          loaded.error());
        return StageJson(Json::object(), relativePath);
    }
    if (!loaded->is_object()) {
        Debug::LogWarning("{}: is not a JSON object; using the built-in defaults", relativePath);
        return StageJson(Json::object(), relativePath);
    }
    return StageJson(std::move(*loaded), relativePath);
}

// Keeps the invariant that data_ is an object, whatever was passed in; the lookups and the walk
// over the keys rely on it.
StageJson::StageJson(Json data, std::string file, std::string path)
    : data_(std::move(data)), file_(std::move(file)), path_(std::move(path)) {
    if (!data_.is_object()) data_ = Json::object();
}

// Gives a pointer into data_, valid only while this StageJson lives and is not reassigned. A
// member whose value is null is still found, so the typed reads warn about it instead of treating
// it as absent.
const Json* StageJson::Find(std::string_view key) const {
    auto it = data_.find(std::string(key));
    return it == data_.end() ? nullptr : &*it;
}

// Joins the path of this view and the key with a dot. Objects passes keys such as "lamps[2]", so a
// field inside such an item reads "lamps[2].size" in warnings.
std::string StageJson::PathOf(std::string_view key) const {
    return path_.empty() ? std::string(key) : fmt::format("{}.{}", path_, key);
}

void StageJson::Warn(std::string_view key, std::string_view what) const {
    Debug::LogWarning("{}: '{}' {}", file_, PathOf(key), what);
}

// Warns about this object as a whole, where Warn is about one of its members. The top level has an
// empty path, so only the file is named.
void StageJson::Note(std::string_view what) const {
    if (path_.empty())
        Debug::LogWarning("{}: {}", file_, what);
    else
        Debug::LogWarning("{}: '{}' {}", file_, path_, what);
}

bool StageJson::Has(std::string_view key) const {
    return Find(key) != nullptr;
}

// An absent key gives def silently; a present but unusable one gives def with a warning. Both
// bounds are allowed values, and def itself is not checked against them.
float StageJson::Float(std::string_view key, float def, float lo, float hi) const {
    const Json* v = Find(key);
    if (!v) return def;
    if (!v->is_number()) {
        Warn(key, fmt::format("is not a number; using {}", def));
        return def;
    }
    const float f = v->get<float>();
    // The finite test comes on top of the bounds because NaN passes both comparisons, and infinity
    // would pass an infinite hi. The warning prints the JSON value as authored, not the float made
    // from it.
    if (!std::isfinite(f) || f < lo || f > hi) {
        Warn(key, fmt::format("{} is outside {}..{}; using {}", v->dump(), lo, hi, def));
        return def;
    }
    return f;
}

// Follows the same fallback rules as Float. A number written as 3.0 is stored as floating point
// and is refused, even though its value is whole.
int StageJson::Int(std::string_view key, int def, int lo, int hi) const {
    const Json* v = Find(key);
    if (!v) return def;
    if (!v->is_number_integer()) {
        Warn(key, fmt::format("is not a whole number; using {}", def));
        return def;
    }
    // Unsigned values beyond int64 read as out of range, not as a wrapped negative number.
    const bool huge = v->is_number_unsigned() && v->get<uint64_t>() > static_cast<uint64_t>(hi);
    // Widening hi before adding 1 avoids overflow when hi is the largest int. With hi = 100, the
    // value 18446744073709551615 would turn into -1 as int64_t; huge stops that conversion and
    // sends the value to the warning.
    const int64_t i = huge ? int64_t{hi} + 1 : v->get<int64_t>();
    if (huge || i < lo || i > hi) {
        Warn(key, fmt::format("{} is outside {}..{}; using {}", v->dump(), lo, hi, def));
        return def;
    }
    // The narrowing loses nothing, since i now lies between two ints.
    return static_cast<int>(i);
}

// Only true and false count: 0, 1 and "true" are refused with a warning.
bool StageJson::Bool(std::string_view key, bool def) const {
    const Json* v = Find(key);
    if (!v) return def;
    if (!v->is_boolean()) {
        Warn(key, fmt::format("is not true or false; using {}", def));
        return def;
    }
    return v->get<bool>();
}

std::string StageJson::String(std::string_view key, const std::string& def) const {
    const Json* v = Find(key);
    if (!v) return def;
    if (!v->is_string()) {
        Warn(key, fmt::format("is not a text; using '{}'", def));
        return def;
    }
    return v->get<std::string>();
}

namespace {

/// An array of exactly `n` finite numbers.
bool Numbers(const Json& v, size_t n, float* out) {
    // A wrong length returns before out is touched, but a bad element later on leaves the earlier
    // ones written. Callers therefore pass a local array and use it only on success.
    if (!v.is_array() || v.size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
        if (!v[i].is_number()) return false;
        out[i] = v[i].get<float>();
        if (!std::isfinite(out[i])) return false;
    }
    return true;
}

}  // namespace

Vector3 StageJson::Vec3(std::string_view key, const Vector3& def) const {
    const Json* v = Find(key);
    if (!v) return def;
    float p[3];
    if (!Numbers(*v, 3, p)) {
        Warn(key, "is not [x, y, z]; using the default");
        return def;
    }
    return {p[0], p[1], p[2]};
}

// Both numbers must lie within lo..hi, in either order; Range is the variant that also demands
// order. One bad component discards the whole pair.
Vector2 StageJson::Pair(std::string_view key, const Vector2& def, float lo, float hi) const {
    const Json* v = Find(key);
    if (!v) return def;
    float p[2];
    if (!Numbers(*v, 2, p) || p[0] < lo || p[0] > hi || p[1] < lo || p[1] > hi) {
        Warn(key, fmt::format("is not [x, y] within {}..{}; using [{}, {}]", lo, hi, def.x, def.y));
        return def;
    }
    return {p[0], p[1]};
}

Vector2 StageJson::Range(std::string_view key, const Vector2& def, float lo, float hi) const {
    const Json* v = Find(key);
    if (!v) return def;
    float p[2];
    // Once p[0] <= p[1] holds, testing the low end against lo and the high end against hi covers
    // both numbers. Within 0..10, [2, 5] and [4, 4] pass, while [5, 2] is refused.
    if (!Numbers(*v, 2, p) || !(p[0] <= p[1]) || p[0] < lo || p[1] > hi) {
        Warn(key,
             fmt::format("is not an ordered [min, max] within {}..{}; using [{}, {}]", lo, hi, def.x, def.y));
        return def;
    }
    return {p[0], p[1]};
}

// Defaults apply only when the key is absent or not a list. An authored empty list gives an empty
// result, and so does a list whose items are all bad, because bad items are dropped and not
// replaced.
std::vector<Vector3> StageJson::Vec3List(std::string_view key, const std::vector<Vector3>& def) const {
    const Json* v = Find(key);
    if (!v) return def;
    if (!v->is_array()) {
        Warn(key, "is not a list; using the defaults");
        return def;
    }
    std::vector<Vector3> out;
    for (size_t i = 0; i < v->size(); ++i) {
        float p[3];
        if (!Numbers((*v)[i], 3, p)) {
            // The index is the position in the authored list, not in the result, so it still
            // points at the right item after earlier ones were skipped.
            Warn(fmt::format("{}[{}]", key, i), "is not [x, y, z]; skipped");
            continue;
        }
        out.emplace_back(p[0], p[1], p[2]);
    }
    return out;
}

std::vector<std::string> StageJson::Strings(std::string_view key, const std::vector<std::string>& def) const {
    const Json* v = Find(key);
    if (!v) return def;
    if (!v->is_array()) {
        Warn(key, "is not a list of texts; using the defaults");
        return def;
    }
    std::vector<std::string> out;
    for (size_t i = 0; i < v->size(); ++i) {
        if (!(*v)[i].is_string()) {
            Warn(fmt::format("{}[{}]", key, i), "is not a text; skipped");
            continue;
        }
        out.push_back((*v)[i].get<std::string>());
    }
    return out;
}

// Accepts hex text or an array of three or four numbers, and leaves out unchanged when it returns
// false.
bool StageJson::ParseColour(const Json& v, Color& out) {
    if (v.is_string()) {
        auto c = Color::FromHex(v.get<std::string>());
        if (c) out = *c;
        return c.has_value();
    }
    float c[4] = {1, 1, 1, 1};
    // With three numbers the alpha keeps its initial 1. A four-number array fails the first call
    // on its length, before c is written, and is then read whole by the second.
    if (!Numbers(v, 3, c) && !Numbers(v, 4, c)) return false;
    // Components outside 0..1 are clamped, not refused: [2, 0, 0] becomes full red without a
    // warning.
    out = {Mathf::Clamp01(c[0]), Mathf::Clamp01(c[1]), Mathf::Clamp01(c[2]), Mathf::Clamp01(c[3])};
    return true;
}

std::string StageJson::HexOf(const Color& c) {
    // Rounds to the nearest of 256 steps, so a dumped colour can differ slightly from the one in
    // memory: 0.5 gives 127.5, which rounds to 128 and is written as 80.
    auto byte = [](float f) { return static_cast<int>(std::lround(Mathf::Clamp01(f) * 255.0f)); };
    // The alpha is left out when it rounds to 255, which suits the three-component form, where a
    // missing alpha means opaque.
    if (byte(c.a) == 255) return fmt::format("#{:02X}{:02X}{:02X}", byte(c.r), byte(c.g), byte(c.b));
    return fmt::format("#{:02X}{:02X}{:02X}{:02X}", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

Color StageJson::Colour(std::string_view key, const Color& def) const {
    const Json* v = Find(key);
    if (!v) return def;
    Color c;
    if (!ParseColour(*v, c)) {
        Warn(key, "is not a colour (\"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b]); using the default");
        return def;
    }
    return c;
}

// Always returns a usable view: an absent or wrong-typed member gives an empty object, so reads
// through it yield their defaults. The view holds its own copy of the JSON and does not depend on
// this one staying alive.
StageJson StageJson::Object(std::string_view key) const {
    const Json* v = Find(key);
    if (v && !v->is_object()) Warn(key, "is not an object; using the defaults");
    return StageJson(v && v->is_object() ? *v : Json::object(), file_, PathOf(key));
}

// An absent key gives an empty list silently. Elements that are not objects are skipped with a
// warning, so positions in the result can differ from the authored ones; the path of each view
// keeps the authored index.
std::vector<StageJson> StageJson::Objects(std::string_view key) const {
    std::vector<StageJson> out;
    const Json* v = Find(key);
    if (!v) return out;
    if (!v->is_array()) {
        Warn(key, "is not a list; using none");
        return out;
    }
    for (size_t i = 0; i < v->size(); ++i) {
        const std::string item = fmt::format("{}[{}]", key, i);
        if (!(*v)[i].is_object()) {
            Warn(item, "is not an object; skipped");
            continue;
        }
        out.emplace_back((*v)[i], file_, PathOf(item));
    }
    return out;
}

namespace {

// Keys that authors may use for remarks; UnknownKeys passes over them, so they are never reported.
// The empty test must come before front(), which needs at least one character.
bool IsNote(std::string_view key) {
    return key == "about" || key == "comment" || key == "note" || key == "notes" ||
           (!key.empty() && key.front() == '_');
}

}  // namespace

// Looks at this object's own keys only, in the order they were authored; nested objects are left
// to the field-list walks.
std::vector<std::string> StageJson::UnknownKeys(const std::vector<std::string_view>& known) const {
    std::vector<std::string> out;
    for (const auto& item : data_.items()) {
        const std::string& key = item.key();
        if (!IsNote(key) && std::find(known.begin(), known.end(), key) == known.end()) out.push_back(key);
    }
    return out;
}

void StageJson::WarnUnknown(const std::vector<std::string_view>& known) const {
    for (const std::string& key : UnknownKeys(known))
        if (path_.empty())
            Debug::LogWarning("{}: unknown setting '{}'; ignored", file_, key);
        else
            Debug::LogWarning("{}: unknown setting '{}' in '{}'; ignored", file_, key, path_);
}

namespace {

/// Notes each key a field list names, so that what is left over can be reported.
class KeyTally : public FieldVisitor {
public:
    void operator()(std::string_view key, float&, float, float) override { Known(key); }
    void operator()(std::string_view key, int&, int, int) override { Known(key); }
    void operator()(std::string_view key, bool&) override { Known(key); }
    void operator()(std::string_view key, std::string&) override { Known(key); }
    void operator()(std::string_view key, Vector2&, float, float) override { Known(key); }
    void operator()(std::string_view key, Vector3&) override { Known(key); }
    void operator()(std::string_view key, Color&) override { Known(key); }
    void operator()(std::string_view key, std::vector<Vector3>&) override { Known(key); }
    void operator()(std::string_view key, std::vector<std::string>&) override { Known(key); }
    void Range(std::string_view key, Vector2&, float, float) override { Known(key); }
    void Section(std::string_view key, const FieldList&) override { Known(key); }
    void Custom(std::string_view key, const std::function<void(const StageJson&, const Json&)>&,
                const std::function<Json()>&) override {
        Known(key);
    }
    void Items(std::string_view key, FieldItems&, const std::function<bool(const StageJson&)>&) override {
        Known(key);
    }

protected:
    // Stores views, not copies, so the text of a key must outlive the visitor; string literals in
    // a field list do.
    void Known(std::string_view key) { known_.push_back(key); }
    std::vector<std::string_view> known_;
};

// Passes the current value of each field as the fallback, so whatever the fields hold before the
// read serves as their defaults. Finish must come after the field list has run, when the known
// keys are complete.
class FieldReader final : public KeyTally {
public:
    explicit FieldReader(const StageJson& j) : j_(j) {}
    /// Warns about what the list did not name.
    void Finish() const { j_.WarnUnknown(known_); }

    void operator()(std::string_view key, float& f, float lo, float hi) override {
        Known(key);
        f = j_.Float(key, f, lo, hi);
    }
    void operator()(std::string_view key, int& f, int lo, int hi) override {
        Known(key);
        f = j_.Int(key, f, lo, hi);
    }
    void operator()(std::string_view key, bool& f) override {
        Known(key);
        f = j_.Bool(key, f);
    }
    void operator()(std::string_view key, std::string& f) override {
        Known(key);
        f = j_.String(key, f);
    }
    void operator()(std::string_view key, Vector2& f, float lo, float hi) override {
        Known(key);
        f = j_.Pair(key, f, lo, hi);
    }
    void operator()(std::string_view key, Vector3& f) override {
        Known(key);
        f = j_.Vec3(key, f);
    }
    void operator()(std::string_view key, Color& f) override {
        Known(key);
        f = j_.Colour(key, f);
    }
    void operator()(std::string_view key, std::vector<Vector3>& f) override {
        Known(key);
        f = j_.Vec3List(key, f);
    }
    void operator()(std::string_view key, std::vector<std::string>& f) override {
        Known(key);
        f = j_.Strings(key, f);
    }
    void Range(std::string_view key, Vector2& f, float lo, float hi) override {
        Known(key);
        f = j_.Range(key, f, lo, hi);
    }
    void Section(std::string_view key, const FieldList& fields) override {
        Known(key);
        // An absent section leaves its fields alone without visiting them. One of the wrong type
        // goes on: Object warns once and gives an empty view, which also keeps the current values.
        if (!j_.Has(key)) return;
        ReadWith(j_.Object(key), fields);
    }
    void Custom(std::string_view key, const std::function<void(const StageJson&, const Json&)>& read,
                const std::function<Json()>& write) override {
        Known(key);
        // The callback runs only when the key is present, and gets the raw value with no type
        // check, so it has to validate the value itself. The enclosing view is passed along for
        // its warnings.
        if (const Json* v = j_.Find(key)) read(j_, *v);
    }
    void Items(std::string_view key, FieldItems& items,
               const std::function<bool(const StageJson&)>& admit) override {
        Known(key);
        const Json* v = j_.Find(key);
        if (!v) return;
        if (!v->is_array()) {
            j_.Warn(key, "is not a list; using the defaults");
            return;
        }
        // Clearing waits until the value is known to be a list, so an absent or wrong-typed key
        // keeps the existing items. A list replaces them all, and an empty list leaves none.
        items.Clear();
        for (const StageJson& item : j_.Objects(key)) {
            // The item is judged before Append, so a refused one leaves no half-filled entry
            // behind.
            if (admit && !admit(item)) continue;
            items.Append();
            // The nested read runs its own Finish, so unknown keys are reported per item with the
            // item's path.
            ReadWith(item, [&](FieldVisitor& r) { items.Visit(items.size() - 1, r); });
        }
    }

private:
    // Held by reference: the view must outlive the reader. The temporaries passed to ReadWith last
    // until that call returns.
    const StageJson& j_;
};

// Builds the JSON in the order the field list names its fields, since Json keeps insertion order.
// The values take the forms FieldReader accepts, such as hex text for colours and arrays for
// vectors.
class FieldWriter final : public FieldVisitor {
public:
    explicit FieldWriter(Json& out) : out_(out) {}

    void operator()(std::string_view key, float& f, float, float) override { Set(key, f); }
    void operator()(std::string_view key, int& f, int, int) override { Set(key, f); }
    void operator()(std::string_view key, bool& f) override { Set(key, f); }
    void operator()(std::string_view key, std::string& f) override { Set(key, f); }
    void operator()(std::string_view key, Vector2& f, float, float) override {
        Set(key, Json::array({f.x, f.y}));
    }
    void operator()(std::string_view key, Vector3& f) override { Set(key, Of(f)); }
    void operator()(std::string_view key, Color& f) override { Set(key, StageJson::HexOf(f)); }
    void operator()(std::string_view key, std::vector<Vector3>& f) override {
        Json list = Json::array();
        for (const Vector3& p : f)
            list.push_back(Of(p));
        Set(key, std::move(list));
    }
    void operator()(std::string_view key, std::vector<std::string>& f) override { Set(key, f); }
    void Range(std::string_view key, Vector2& f, float, float) override { Set(key, Json::array({f.x, f.y})); }
    void Section(std::string_view key, const FieldList& fields) override { Set(key, DumpWith(fields)); }
    void Custom(std::string_view key, const std::function<void(const StageJson&, const Json&)>&,
                const std::function<Json()>& write) override {
        // A null from the callback means nothing to write, and the key is left out of the output.
        if (Json value = write(); !value.is_null()) Set(key, std::move(value));
    }
    void Items(std::string_view key, FieldItems& items,
               const std::function<bool(const StageJson&)>&) override {
        Json list = Json::array();
        for (size_t i = 0; i < items.size(); ++i)
            list.push_back(DumpWith([&](FieldVisitor& w) { items.Visit(i, w); }));
        // Written even when empty, so that reading the dump back clears the list instead of
        // keeping the defaults.
        Set(key, std::move(list));
    }

private:
    static Json Of(const Vector3& p) { return Json::array({p.x, p.y, p.z}); }
    void Set(std::string_view key, Json value) { out_[std::string(key)] = std::move(value); }
    Json& out_;
};

// Collects the full paths of unknown keys without assigning to any field. Plain fields need only
// the tally it inherits; sections and item lists are overridden to descend into their objects.
class KeyCheck final : public KeyTally {
public:
    KeyCheck(const StageJson& j, std::vector<std::string>& unknown) : j_(j), unknown_(unknown) {}
    void Finish() const {
        for (const std::string& key : j_.UnknownKeys(known_))
            unknown_.push_back(j_.PathOf(key));
    }

    void Section(std::string_view key, const FieldList& fields) override {
        Known(key);
        const Json* v = j_.Find(key);
        // The type is tested first because Object would log a warning for anything else, and this
        // walk is only after key names.
        if (v && v->is_object()) Check(j_.Object(key), fields);
    }
    void Items(std::string_view key, FieldItems& items,
               const std::function<bool(const StageJson&)>& admit) override {
        Known(key);
        const Json* v = j_.Find(key);
        if (!v || !v->is_array()) return;
        // Visits the spare through VisitSpare, since the JSON list may have more items than the
        // list in memory and there may be no item to match an index.
        for (const StageJson& item : j_.Objects(key))
            Check(item, [&](FieldVisitor& c) { items.VisitSpare(c); });
    }

    // Uses a fresh tally for the nested object, so its keys do not mix with the outer ones, while
    // results go to the same list. Nested checks finish first, so their unknown keys come before
    // those of the enclosing object.
    void Check(const StageJson& j, const FieldList& fields) const {
        KeyCheck inner(j, unknown_);
        fields(inner);
        inner.Finish();
    }

private:
    const StageJson& j_;
    std::vector<std::string>& unknown_;
};

}  // namespace

// The field list must run before Finish, which would otherwise report every key except the note
// keys as unknown.
void ReadWith(const StageJson& j, const FieldList& fields) {
    FieldReader r(j);
    fields(r);
    r.Finish();
}

// The counterpart of ReadWith, also called for each nested section and item. The visitor writes
// straight into out.
Json DumpWith(const FieldList& fields) {
    Json out = Json::object();
    FieldWriter w(out);
    fields(w);
    return out;
}

std::vector<std::string> UnknownKeysWith(const StageJson& j, const FieldList& fields) {
    std::vector<std::string> unknown;
    KeyCheck check(j, unknown);
    fields(check);
    check.Finish();
    return unknown;
}
