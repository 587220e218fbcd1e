// Typed reads of authored tuning with safe fallbacks.
#include "games/common/StageJson.h"

#include "engine/base/Assets.h"
#include "engine/base/Log.h"

#include <cstdlib>

// Loads a JSON file into a view and hands out its members as typed values, so callers never handle
// a parse error or a wrong type themselves. A getter looks its key up through Find, returns the
// caller's default when nothing is there, and reports a bad value through Warn before falling
// back. Object and Objects build child views whose label extends the parent's, so a warning from
// deep in the file still tells where it came from. A file that cannot be read, or whose root is
// not an object, logs one warning and becomes an empty view.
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
    return StageJson(*loaded, relativePath);
}

// Whatever is passed in, data_ is an object once construction ends, so the lookup in Find and
// callers of json() can rely on it. Non-object data is replaced without a warning; Load and Object
// give theirs before they get here.
StageJson::StageJson(Json data, std::string where) : data_(std::move(data)), where_(std::move(where)) {
    if (!data_.is_object()) data_ = Json::object();
}

// The pointer leads into data_, so it is good only while this view lives and stays unchanged. A
// member written as null is found, not missing: the typed getters then warn about its type instead
// of using the default silently.
const Json* StageJson::Find(std::string_view key) const {
    auto it = data_.find(std::string(key));
    return it == data_.end() ? nullptr : &*it;
}

// Nothing is remembered between calls, so reading the same bad member twice logs twice; read a
// value once and keep it.
void StageJson::Warn(std::string_view key, std::string_view what) const {
    Debug::LogWarning("{}: '{}' {}", where_, key, what);
}

bool StageJson::Has(std::string_view key) const {
    return Find(key) != nullptr;
}

// With a range of 1..600, 900 reads as 600 and 0 as 1, while the text "60" gives the default. The
// default is returned as it is, without a check against lo and hi.
float StageJson::Float(std::string_view key, float def, float lo, float hi) const {
    const Json* v = Find(key);
    if (!v) return def;
    if (!v->is_number()) {
        Warn(key, fmt::format("is not a number; using {}", def));
        return def;
    }
    const float f = v->get<float>();
    // The finite test comes first because NaN fails both comparisons and would slip through; a
    // non-finite value has no sensible nearest bound, so it takes the default.
    if (!std::isfinite(f) || f < lo || f > hi) {
        const float kept = std::isfinite(f) ? Mathf::Clamp(f, lo, hi) : def;
        Warn(key, fmt::format("{} is outside {}..{}; using {}", f, lo, hi, kept));
        return kept;
    }
    return f;
}

// A number written with a decimal point, such as 3.0, does not count as an integer and gives the
// default; it is not rounded.
int StageJson::Int(std::string_view key, int def, int lo, int hi) const {
    const Json* v = Find(key);
    if (!v) return def;
    if (!v->is_number_integer()) {
        Warn(key, fmt::format("is not an integer; using {}", def));
        return def;
    }
    // Read in 64 bits so that 3000000000 is still seen as too large and clamped to hi, rather than
    // wrapping when narrowed to int.
    const int64_t i = v->get<int64_t>();
    if (i < lo || i > hi) {
        const int kept = static_cast<int>(std::clamp<int64_t>(i, lo, hi));
        Warn(key, fmt::format("{} is outside {}..{}; using {}", i, lo, hi, kept));
        return kept;
    }
    return static_cast<int>(i);
}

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

// All or nothing: one bad component drops the whole vector, and the components have no range
// check.
Vector3 StageJson::Vec3(std::string_view key, const Vector3& def) const {
    const Json* v = Find(key);
    if (!v) return def;
    if (!v->is_array() || v->size() != 3 || !(*v)[0].is_number() || !(*v)[1].is_number() ||
        !(*v)[2].is_number()) {
        Warn(key, "is not [x, y, z]; using the default");
        return def;
    }
    return {(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>()};
}

Vector2 StageJson::Range(std::string_view key, const Vector2& def, float lo, float hi) const {
    const Json* v = Find(key);
    if (!v) return def;
    if (!v->is_array() || v->size() != 2 || !(*v)[0].is_number() || !(*v)[1].is_number()) {
        Warn(key, fmt::format("is not [min, max]; using [{}, {}]", def.x, def.y));
        return def;
    }
    const Vector2 r{(*v)[0].get<float>(), (*v)[1].get<float>()};
    // Written as a negation so that an unordered comparison also fails. A bad pair is replaced
    // whole, not clamped end by end: within 0..50, [40, 60] gives the default pair and not [40,
    // 50].
    if (!(r.x <= r.y) || r.x < lo || r.y > hi) {
        Warn(key, fmt::format("[{}, {}] is not an ordered range within {}..{}; using [{}, {}]", r.x, r.y, lo,
                              hi, def.x, def.y));
        return def;
    }
    return r;
}

// The defaults stand in only for a missing member or one that is not a list. An empty list, or one
// whose items are all malformed, returns an empty vector.
std::vector<Vector3> StageJson::Vec3List(std::string_view key, const std::vector<Vector3>& def) const {
    const Json* v = Find(key);
    if (!v) return def;
    if (!v->is_array()) {
        Warn(key, "is not a list; using the defaults");
        return def;
    }
    std::vector<Vector3> out;
    for (size_t i = 0; i < v->size(); ++i) {
        const Json& p = (*v)[i];
        if (!p.is_array() || p.size() != 3 || !p[0].is_number() || !p[1].is_number() || !p[2].is_number()) {
            Warn(fmt::format("{}[{}]", key, i), "is not [x, y, z]; skipped");
            continue;
        }
        out.emplace_back(p[0].get<float>(), p[1].get<float>(), p[2].get<float>());
    }
    return out;
}

// As in Vec3List, an empty list stays empty, so an author can switch the defaults off with [].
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

// `out` is written only on success, so a caller's colour survives a malformed value.
bool StageJson::ParseColour(const Json& v, Color& out) {
    if (v.is_string()) {
        const std::string s = v.get<std::string>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
        // The digits are checked beforehand because strtol stops at the first bad character and
        // would quietly turn "1G" into 1. The cast matters too: isxdigit is undefined for negative
        // char values.
        for (size_t i = 1; i < s.size(); ++i)
            if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
        // Reads the two digits at `at`: "#FF8000" gives 255, 128 and 0, hence about (1, 0.502, 0)
        // with alpha 1.
        auto byte = [&](size_t at) {
            return static_cast<float>(std::strtol(s.substr(at, 2).c_str(), nullptr, 16)) / 255.0f;
        };
        out = {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
        return true;
    }
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        // The fourth entry starts at 1, so a three-number colour is opaque. Numbers outside 0..1
        // are clamped without a warning: [2, 0.5, -1] becomes (1, 0.5, 0).
        float c[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_number()) return false;
            c[i] = Mathf::Clamp01(v[i].get<float>());
        }
        out = {c[0], c[1], c[2], c[3]};
        return true;
    }
    return false;
}

Color StageJson::Colour(std::string_view key, const Color& def) const {
    const Json* v = Find(key);
    if (!v) return def;
    Color c;
    if (!ParseColour(*v, c)) {
        Warn(key, "is not a colour (\"#RRGGBB\" or [r, g, b]); using the default");
        return def;
    }
    return c;
}

// The child holds its own copy of the data and may outlive this view. A missing member is silent,
// so every read on the empty child gives its default.
StageJson StageJson::Object(std::string_view key) const {
    const Json* v = Find(key);
    const std::string where = where_ + "/" + std::string(key);
    if (v && !v->is_object()) Warn(key, "is not an object; using the defaults");
    return StageJson(v && v->is_object() ? *v : Json::object(), where);
}

std::vector<StageJson> StageJson::Objects(std::string_view key) const {
    std::vector<StageJson> out;
    const Json* v = Find(key);
    if (!v) return out;
    if (!v->is_array()) {
        Warn(key, "is not a list; using none");
        return out;
    }
    for (size_t i = 0; i < v->size(); ++i) {
        // The label uses the position in the file, not in the result: for three items with a bad
        // middle one, the two views are labelled [0] and [2].
        const std::string where = fmt::format("{}/{}[{}]", where_, key, i);
        if (!(*v)[i].is_object()) {
            Debug::LogWarning("{}: is not an object; skipped", where);
            continue;
        }
        out.emplace_back((*v)[i], where);
    }
    return out;
}
