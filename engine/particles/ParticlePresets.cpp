// Preset reading through one field list, with a warning for every value that is not what the field takes.
#include "engine/particles/ParticlePresets.h"

#include "engine/base/Assets.h"
#include "engine/base/Log.h"
#include "engine/base/StageJson.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <string_view>

namespace {

// Accepts only JSON numbers, so a string such as "3" or a boolean is refused. The finite check
// runs after the narrowing to float: 1e39 is a valid JSON number but becomes infinity here and is
// refused. `out` may already have been written when this returns false, so callers read it only
// after true.
bool Number(const Json& v, float& out) {
    if (!v.is_number()) return false;
    out = v.get<float>();
    return std::isfinite(out);
}

Json Of(const Color& c) {
    return StageJson::HexOf(c);
}

/// A constant or [min, max], within lo..hi.
void Spread(FieldVisitor& v, std::string_view key, MinMaxFloat& field, float lo, float hi) {
    // The first lambda reads the key and the second writes it back. Both hold `key` as a view and
    // `field` by reference, so neither may outlive the caller's string and settings.
    v.Custom(
        key,
        [&field, key, lo, hi](const StageJson& j, const Json& value) {
            float a, b;
            if (Number(value, a) && a >= lo && a <= hi) {
                // The field is assigned only once the whole value has passed, so a refused value
                // leaves it untouched. With -1000..1000, [2, 5] is taken, but [5, 2] is refused
                // rather than swapped.
                field = MinMaxFloat(a);
            } else if (value.is_array() && value.size() == 2 && Number(value[0], a) && Number(value[1], b) &&
                       a >= lo && b <= hi && a <= b) {
                field = MinMaxFloat(a, b);
            } else {
                j.Warn(key,
                       fmt::format("= {} is not a number or [min, max] within {}..{}; the default is kept",
                                   value.dump(), lo, hi));
            }
        },
        [&field] {
            // Equal ends are written as one number, so a field read from [3, 3] comes back as 3.
            return field.min == field.max ? Json(field.min) : Json::array({field.min, field.max});
        });
}

/// A colour, two colours for a random mix, or {"palette": [colours]}.
void Colours(FieldVisitor& v, std::string_view key, MinMaxColor& field) {
    v.Custom(
        key,
        [&field, key](const StageJson& j, const Json& value) {
            Color a, b;
            // A single colour is tried first because it may itself be an array, and only what
            // fails here goes on to the palette and pair forms.
            if (StageJson::ParseColour(value, a)) {
                field = MinMaxColor(a);
                return;
            }
            // `find` comes before the `is_object` test; on a value that is not an object it just
            // returns `end()`, so arrays and strings fall through to the pair check.
            if (const auto palette = value.find("palette");
                value.is_object() && palette != value.end() && palette->is_array()) {
                // Entries gather in a fresh value, so `field` keeps its old colours until at least
                // one entry proves readable. One good and one bad entry give a palette of one and
                // one warning.
                MinMaxColor read;
                for (const Json& entry : *palette) {
                    if (StageJson::ParseColour(entry, a))
                        read.palette.push_back(a);
                    else
                        j.Warn(key, fmt::format("has a palette colour {} that is not a colour; skipped",
                                                entry.dump()));
                }
                // An empty list, or one with no readable entry, falls through to the general
                // warning at the end.
                if (!read.palette.empty()) {
                    field = std::move(read);
                    return;
                }
            }
            if (value.is_array() && value.size() == 2 && StageJson::ParseColour(value[0], a) &&
                StageJson::ParseColour(value[1], b)) {
                // Assigning a whole new value also empties any palette the field held, which would
                // otherwise still override the two colours.
                field = MinMaxColor(a, b);
                return;
            }
            j.Warn(key,
                   fmt::format("= {} is not a colour or two colours; the default is kept", value.dump()));
        },
        [&field] {
            // The palette has to be tested first: a field read from one has white for both `min`
            // and `max`, so the line below would write plain white and lose it.
            if (!field.palette.empty()) {
                Json palette = Json::array();
                for (const Color& c : field.palette)
                    palette.push_back(Of(c));
                return Json{{"palette", palette}};
            }
            return field.min == field.max ? Of(field.min) : Json::array({Of(field.min), Of(field.max)});
        });
}

/// One of a few names.
template <class E>
void Choice(FieldVisitor& v, std::string_view key, E& field,
            std::initializer_list<std::pair<const char*, E>> options) {
    // Copying an `initializer_list` does not copy its elements, which last only until the caller's
    // statement ends. The lambdas are therefore usable only while this call is running.
    v.Custom(
        key,
        [&field, key, options](const StageJson& j, const Json& value) {
            // Names match exactly, case included: "World" is refused where "world" is listed.
            if (value.is_string())
                for (const auto& [text, option] : options)
                    if (value.get<std::string>() == text) {
                        field = option;
                        return;
                    }
            j.Warn(key,
                   fmt::format("= {} is not one of the allowed names; the default is kept", value.dump()));
        },
        [&field, options] {
            for (const auto& [text, option] : options)
                if (option == field) return Json(text);
            // A value without a listed name is written as null, for example
            // `ParticleTexture::Custom`, which `RenderFields` leaves out.
            return Json();
        });
}

void MainFields(ParticleMainModule& m, FieldVisitor& v) {
    v("duration", m.duration, 0.001f, 3600);
    v("looping", m.looping);
    Spread(v, "startDelay", m.startDelay, 0, 3600);
    // The lower bound keeps lifetimes from a file above zero. The comparison is made in float, so
    // a written 0.001 still passes.
    Spread(v, "startLifetime", m.startLifetime, 0.001f, 3600);
    // Negative speeds are allowed and send particles against the emission direction.
    Spread(v, "startSpeed", m.startSpeed, -1000, 1000);
    Spread(v, "startSize", m.startSize, 0, 1000);
    Spread(v, "startRotation", m.startRotation, -3600, 3600);
    Colours(v, "startColor", m.startColor);
    // Negative values make particles rise: -0.5 gives 4.905 units per second squared upwards.
    v("gravityModifier", m.gravityModifier, -100, 100);
    Choice(v, "simulationSpace", m.simulationSpace,
           {{"world", ParticleSimulationSpace::World}, {"local", ParticleSimulationSpace::Local}});
    v("maxParticles", m.maxParticles, 1, 100000);
    v("playOnAwake", m.playOnAwake);
    Choice(v, "stopAction", m.stopAction,
           {{"none", ParticleStopAction::None},
            {"disable", ParticleStopAction::Disable},
            {"destroy", ParticleStopAction::Destroy}});
    v("useUnscaledTime", m.useUnscaledTime);
    v("simulationSpeed", m.simulationSpeed, 0, 100);
}

void BurstFields(ParticleBurst& b, FieldVisitor& v) {
    v("time", b.time, 0, 3600);
    Spread(v, "count", b.count, 0, 100000);
    v("cycles", b.cycles, 1, 1000);
    v("interval", b.interval, 0.001f, 3600);
}

void EmissionFields(ParticleEmissionModule& e, FieldVisitor& v) {
    v("enabled", e.enabled);
    v("rateOverTime", e.rateOverTime, 0, 100000);
    v.List("bursts", e.bursts, BurstFields);
}

void ShapeFields(ParticleShapeModule& s, FieldVisitor& v) {
    Choice(v, "type", s.type,
           {{"point", ParticleShapeType::Point},
            {"sphere", ParticleShapeType::Sphere},
            {"hemisphere", ParticleShapeType::Hemisphere},
            {"cone", ParticleShapeType::Cone},
            {"box", ParticleShapeType::Box}});
    v.Custom(
        "direction",
        [&s](const StageJson& j, const Json&) {
            // The value handed to the lambda goes unused; the key is read again through `j`, with
            // the current direction passed along.
            const Vector3 dir = j.Vec3("direction", s.direction);
            // The limit is on the squared length, so vectors shorter than about 0.0001 count as
            // zero, having no usable direction. Others are stored at their given length, not
            // normalised.
            if (Vec3::SqrMagnitude(dir) > 1e-8f)
                s.direction = dir;
            else
                j.Warn("direction", "is zero; the default is kept");
        },
        [&s] {
            return Json::array({s.direction.x, s.direction.y, s.direction.z});
        });
    v("angle", s.angle, 0, 180);
    v("radius", s.radius, 0, 1000);
    v("boxSize", s.boxSize);
}

/// [[time 0..1, value], ...], sorted by time; a malformed key warns and is skipped.
void SizeCurve(FieldVisitor& v, FloatCurve& out) {
    v.Custom(
        "sizeOverLifetime",
        [&out](const StageJson& j, const Json& keys) {
            if (!keys.is_array())
                return j.Warn("sizeOverLifetime", "is not a list of [time, value]; ignored");
            // The list replaces the old keys instead of adding to them. An empty list, or one with
            // only malformed keys, leaves no keys, which means a constant multiplier of 1.
            out.keys.clear();
            for (const Json& k : keys) {
                float t, value;
                // Only the time is limited to a range; the value may be any finite number.
                if (k.is_array() && k.size() == 2 && Number(k[0], t) && Number(k[1], value) && t >= 0 &&
                    t <= 1)
                    out.keys.push_back({t, value});
                else
                    j.Warn(
                        "sizeOverLifetime",
                        fmt::format("has a size key {} that is not [time 0..1, value]; skipped", k.dump()));
            }
            // The stable sort keeps keys with equal times in file order, so which of them comes
            // first stays under the preset's control.
            std::stable_sort(out.keys.begin(), out.keys.end(),
                             [](const auto& a, const auto& b) { return a.x < b.x; });
        },
        [&out] {
            Json keys = Json::array();
            for (const Vector2& k : out.keys)
                keys.push_back(Json::array({k.x, k.y}));
            return keys;
        });
}

/// [[time 0..1, colour], ...], sorted by time; a malformed key warns and is skipped.
void Gradient(FieldVisitor& v, ColorGradient& out) {
    v.Custom(
        "colorOverLifetime",
        [&out](const StageJson& j, const Json& keys) {
            if (!keys.is_array())
                return j.Warn("colorOverLifetime", "is not a list of [time, colour]; ignored");
            // Cleared only after the list check, so a value of the wrong type keeps the existing
            // gradient, while an empty list resets it to white.
            out.keys.clear();
            for (const Json& k : keys) {
                float t;
                Color c;
                if (k.is_array() && k.size() == 2 && Number(k[0], t) && t >= 0 && t <= 1 &&
                    StageJson::ParseColour(k[1], c))
                    out.keys.push_back({t, c});
                else
                    j.Warn("colorOverLifetime",
                           fmt::format("has a colour key {} that is not [time 0..1, colour]; skipped",
                                       k.dump()));
            }
            std::stable_sort(out.keys.begin(), out.keys.end(),
                             [](const auto& a, const auto& b) { return a.time < b.time; });
        },
        [&out] {
            Json keys = Json::array();
            for (const ColorGradient::Key& k : out.keys)
                keys.push_back(Json::array({k.time, Of(k.color)}));
            return keys;
        });
}

void RenderFields(ParticleRenderModule& r, FieldVisitor& v) {
    Choice(v, "texture", r.textureKind,
           {{"softDisc", ParticleTexture::SoftDisc}, {"none", ParticleTexture::None}});
    v("additive", r.additive);
}

}  // namespace

// One list serves both directions, since each entry carries its reader and writer or a plain field
// reference. A new setting is added here or in the section helpers.
void Fields(ParticleSettings& s, FieldVisitor& v) {
    v.Section("main", [&s](FieldVisitor& m) { MainFields(s.main, m); });
    v.Section("emission", [&s](FieldVisitor& e) { EmissionFields(s.emission, e); });
    v.Section("shape", [&s](FieldVisitor& sh) { ShapeFields(s.shape, sh); });
    // From here to "angularVelocity" the keys sit at the top level of the preset, although the
    // fields live in `s.lifetime`; moving them into a section would change the file format.
    SizeCurve(v, s.lifetime.sizeOverLifetime);
    Gradient(v, s.lifetime.colorOverLifetime);
    v("drag", s.lifetime.drag, 0, 100);
    Spread(v, "angularVelocity", s.lifetime.angularVelocity, -36000, 36000);
    v.Section("render", [&s](FieldVisitor& r) { RenderFields(s.render, r); });
}

ParticleSettings ParticlePresets::FromJson(const Json& data, const std::string& name) {
    ParticleSettings s;
    const std::string where = fmt::format("Particle preset '{}'", name);
    if (!data.is_object()) {
        Debug::LogWarning("{}: the preset is not an object; defaults used", where);
        return s;
    }
    // `s` starts with the defaults and readers assign only accepted values, so a partly wrong
    // preset still yields complete settings.
    ReadFields(StageJson(data, where), s);
    return s;
}

// Returns nothing only when the JSON cannot be loaded. A readable file that holds, say, a list
// instead of an object still gives default settings.
std::optional<ParticleSettings> ParticlePresets::Load(const std::string& name) {
    auto json = Assets::LoadJson("particles/" + name + ".json");
    if (!json) {
        Debug::LogWarning("Particle preset '{}': cannot read it: {}", name, json.error());
        return std::nullopt;
    }
    return FromJson(*json, name);
}

std::vector<std::string> ParticlePresets::Names() {
    std::vector<std::string> names;
    // With an error code passed, a missing directory yields an empty range instead of an
    // exception, and the result is an empty list.
    std::error_code ec;
    // Subdirectories are not searched. The stem drops ".json", which `Load` adds again, so these
    // names can be passed straight to it.
    for (const auto& entry : std::filesystem::directory_iterator(Assets::Path("particles"), ec))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    // Directory iteration has no guaranteed order, so sorting makes the list repeatable.
    std::sort(names.begin(), names.end());
    return names;
}
