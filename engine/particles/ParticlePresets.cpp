// Preset reading with a warning for every value that is not what the field takes.
#include "engine/particles/ParticlePresets.h"

#include "engine/base/Assets.h"
#include "engine/base/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>

namespace {

// Turns a JSON preset into particle settings without ever failing on a bad value: a field is
// overwritten only after its new value passes the type and range checks, otherwise a warning is
// logged and the old value stays. FromJson starts from default settings and hands each section to
// a Reader, which carries the preset name for its warnings. The section methods build on small
// typed readers that treat an absent key as normal and stay silent about it. Load adds the file
// access in front, and Names lists what Load can be asked for.
class Reader {
public:
    explicit Reader(std::string name) : name_(std::move(name)) {}

    void Warn(const std::string& what) const { Debug::LogWarning("Particle preset '{}': {}", name_, what); }

    /// Warns about keys of `obj` that are not in `known` (catches misspelt settings).
    void OnlyKnown(const Json& obj, const char* section, std::initializer_list<const char*> known) const {
        // Only warns; the unknown key is ignored simply because no reader asks for it. A key added
        // to one of the section methods must also be added to its list here, or valid presets will
        // warn.
        for (const auto& item : obj.items()) {
            const std::string& key = item.key();
            if (std::none_of(known.begin(), known.end(), [&](const char* k) { return key == k; }))
                Warn(fmt::format("unknown setting '{}' in \"{}\"; ignored", key, section));
        }
    }

    // Leaves `out` untouched on failure, so callers must test the result before they use the
    // value. The finite check comes after the conversion to float, so a number too large for a
    // float is refused too.
    static bool Number(const Json& v, float& out) {
        if (!v.is_number()) return false;
        const float f = v.get<float>();
        if (!std::isfinite(f)) return false;
        out = f;
        return true;
    }

    // Both bounds are inclusive. The current field value doubles as the default, which is why the
    // warning can print what was kept.
    void Float(const Json& obj, const char* key, float& field, float lo, float hi) const {
        auto it = obj.find(key);
        if (it == obj.end()) return;
        float v;
        if (Number(*it, v) && v >= lo && v <= hi) {
            field = v;
            return;
        }
        Warn(fmt::format("\"{}\" = {} is not a number in [{}, {}]; {} kept", key, it->dump(), lo, hi, field));
    }

    // Accepts JSON true and false only; 0, 1 or "true" warn and leave the field alone.
    void Bool(const Json& obj, const char* key, bool& field) const {
        auto it = obj.find(key);
        if (it == obj.end()) return;
        if (it->is_boolean()) {
            field = it->get<bool>();
            return;
        }
        Warn(fmt::format("\"{}\" = {} is not true or false; {} kept", key, it->dump(), field));
    }

    // A single number becomes a constant range. A pair must be in ascending order: with bounds 0
    // and 10, [2, 5] is taken, but [5, 2] and [2, 11] are refused whole.
    void Range(const Json& obj, const char* key, MinMaxFloat& field, float lo, float hi) const {
        auto it = obj.find(key);
        if (it == obj.end()) return;
        float a, b;
        if (Number(*it, a) && a >= lo && a <= hi) {
            field = MinMaxFloat(a);
            return;
        }
        // Checking the low end against lo, the high end against hi and their order is enough to
        // put both inside the bounds.
        if (it->is_array() && it->size() == 2 && Number((*it)[0], a) && Number((*it)[1], b) && a >= lo &&
            b <= hi && a <= b) {
            field = MinMaxFloat(a, b);
            return;
        }
        Warn(fmt::format("\"{}\" = {} is not a number or [min, max] within [{}, {}]; default kept", key,
                         it->dump(), lo, hi));
    }

    // Returns nothing for anything that is not a colour and does not warn, so that callers can try
    // other forms first and word the warning themselves.
    static std::optional<Color> ColorOf(const Json& v) {
        if (v.is_string()) {
            const std::string s = v.get<std::string>();
            if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return std::nullopt;
            float ch[4] = {1, 1, 1, 1};
            // Each pair of hex digits fills one channel, with i / 2 mapping positions 1, 3, 5, 7
            // to channels 0 to 3. "#FF8000" gives 1, 0.502, 0 and keeps the preset alpha of 1.
            for (size_t i = 1; i + 1 < s.size(); i += 2) {
                const std::string pair = s.substr(i, 2);
                char* end = nullptr;
                const long byte = std::strtol(pair.c_str(), &end, 16);
                // strtol stops at the first character that is not a hex digit, so an end short of
                // the terminator means a bad pair.
                if (!end || *end != '\0') return std::nullopt;
                ch[i / 2] = static_cast<float>(byte) / 255.0f;
            }
            return Color{ch[0], ch[1], ch[2], ch[3]};
        }
        if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
            float ch[4] = {1, 1, 1, 1};
            for (size_t i = 0; i < v.size(); ++i)
                if (!Number(v[i], ch[i])) return std::nullopt;
            // Array channels outside 0..1 are clamped rather than refused: [2, 0, 0] reads as [1,
            // 0, 0].
            return Color{Mathf::Clamp01(ch[0]), Mathf::Clamp01(ch[1]), Mathf::Clamp01(ch[2]),
                         Mathf::Clamp01(ch[3])};
        }
        return std::nullopt;
    }

    // Tries the forms in turn: one colour, a palette object, then two colours. Each result is
    // built apart from the field and assigned only when complete.
    void Colors(const Json& obj, const char* key, MinMaxColor& field) const {
        auto it = obj.find(key);
        if (it == obj.end()) return;
        if (auto c = ColorOf(*it)) {
            field = MinMaxColor(*c);
            return;
        }
        if (it->is_object() && it->contains("palette") && (*it)["palette"].is_array()) {
            MinMaxColor palette;
            for (const auto& entry : (*it)["palette"]) {
                if (auto c = ColorOf(entry))
                    palette.palette.push_back(*c);
                else
                    Warn(fmt::format("palette colour {} is not a colour; skipped", entry.dump()));
            }
            // A palette that is empty or has no usable entry falls through to the final warning,
            // because an empty palette would mean a min/max mix to MinMaxColor::Evaluate.
            if (!palette.palette.empty()) {
                field = std::move(palette);
                return;
            }
        }
        if (it->is_array() && it->size() == 2 && !(*it)[0].is_number()) {
            auto a = ColorOf((*it)[0]), b = ColorOf((*it)[1]);
            if (a && b) {
                field = MinMaxColor(*a, *b);
                return;
            }
        }
        Warn(fmt::format("\"{}\" = {} is not a colour or two colours; default kept", key, it->dump()));
    }

    // True only when the field was written, which lets Shape run a further check on a new
    // direction. All three parts must be valid; a partly good vector changes nothing.
    bool Vec3(const Json& obj, const char* key, Vector3& field) const {
        auto it = obj.find(key);
        if (it == obj.end()) return false;
        float x, y, z;
        if (it->is_array() && it->size() == 3 && Number((*it)[0], x) && Number((*it)[1], y) &&
            Number((*it)[2], z)) {
            field = {x, y, z};
            return true;
        }
        Warn(fmt::format("\"{}\" = {} is not [x, y, z]; default kept", key, it->dump()));
        return false;
    }

    // Maps a name to an enum value by exact, case-sensitive match. A value that is not a string
    // skips the loop and gets the same warning as an unknown name.
    template <class E>
    void Choice(const Json& obj, const char* key, E& field,
                std::initializer_list<std::pair<const char*, E>> options) {
        auto it = obj.find(key);
        if (it == obj.end()) return;
        if (it->is_string())
            for (const auto& [text, value] : options)
                if (it->get<std::string>() == text) {
                    field = value;
                    return;
                }
        Warn(fmt::format("\"{}\" = {} is not one of the allowed names; default kept", key, it->dump()));
    }

    // The lower bound of 0.001 on duration and startLifetime keeps both above zero, as they are
    // later used as divisors.
    void Main(const Json& m, ParticleMainModule& out) {
        OnlyKnown(m, "main",
                  {"duration", "looping", "startDelay", "startLifetime", "startSpeed", "startSize",
                   "startRotation", "startColor", "gravityModifier", "simulationSpace", "maxParticles",
                   "playOnAwake", "stopAction", "useUnscaledTime", "simulationSpeed"});
        Float(m, "duration", out.duration, 0.001f, 3600);
        Bool(m, "looping", out.looping);
        Range(m, "startDelay", out.startDelay, 0, 3600);
        Range(m, "startLifetime", out.startLifetime, 0.001f, 3600);
        Range(m, "startSpeed", out.startSpeed, -1000, 1000);
        Range(m, "startSize", out.startSize, 0, 1000);
        Range(m, "startRotation", out.startRotation, -3600, 3600);
        Colors(m, "startColor", out.startColor);
        Float(m, "gravityModifier", out.gravityModifier, -100, 100);
        Choice(m, "simulationSpace", out.simulationSpace,
               {{"world", ParticleSimulationSpace::World}, {"local", ParticleSimulationSpace::Local}});
        // Goes through a float so that Float can do the checking; whole numbers up to 100000 are
        // exact in a float. A fraction is cut off, so 12.9 becomes 12.
        float max = static_cast<float>(out.maxParticles);
        Float(m, "maxParticles", max, 1, 100000);
        out.maxParticles = static_cast<int>(max);
        Bool(m, "playOnAwake", out.playOnAwake);
        Choice(m, "stopAction", out.stopAction,
               {{"none", ParticleStopAction::None},
                {"disable", ParticleStopAction::Disable},
                {"destroy", ParticleStopAction::Destroy}});
        Bool(m, "useUnscaledTime", out.useUnscaledTime);
        Float(m, "simulationSpeed", out.simulationSpeed, 0, 100);
    }

    // A bad entry in "bursts" drops that burst alone, while a bad field inside a burst keeps the
    // field's default and the burst is still added.
    void Emission(const Json& e, ParticleEmissionModule& out) {
        OnlyKnown(e, "emission", {"enabled", "rateOverTime", "bursts"});
        Bool(e, "enabled", out.enabled);
        Float(e, "rateOverTime", out.rateOverTime, 0, 100000);
        auto bursts = e.find("bursts");
        if (bursts == e.end()) return;
        if (!bursts->is_array()) {
            Warn("\"bursts\" is not a list; no bursts");
            return;
        }
        for (const auto& b : *bursts) {
            if (!b.is_object()) {
                Warn(fmt::format("burst {} is not an object; skipped", b.dump()));
                continue;
            }
            OnlyKnown(b, "bursts", {"time", "count", "cycles", "interval"});
            ParticleBurst burst;
            Float(b, "time", burst.time, 0, 3600);
            Range(b, "count", burst.count, 0, 100000);
            // Same detour through a float as maxParticles; the minimum of 1 means a burst that is
            // read fires at least once per cycle.
            float cycles = static_cast<float>(burst.cycles);
            Float(b, "cycles", cycles, 1, 1000);
            burst.cycles = static_cast<int>(cycles);
            Float(b, "interval", burst.interval, 0.001f, 3600);
            out.bursts.push_back(burst);
        }
    }

    void Shape(const Json& s, ParticleShapeModule& out) {
        OnlyKnown(s, "shape", {"type", "direction", "angle", "radius", "boxSize"});
        Choice(s, "type", out.type,
               {{"point", ParticleShapeType::Point},
                {"sphere", ParticleShapeType::Sphere},
                {"hemisphere", ParticleShapeType::Hemisphere},
                {"cone", ParticleShapeType::Cone},
                {"box", ParticleShapeType::Box}});
        // Read into a copy first, since a well-formed vector can still be unusable: a zero vector
        // has no direction. The limit is on the squared length, so lengths up to about 0.0001
        // count as zero. The stored vector need not be a unit vector; EmitOne normalises it.
        Vector3 dir = out.direction;
        if (Vec3(s, "direction", dir)) {
            if (Vec3::SqrMagnitude(dir) > 1e-8f)
                out.direction = dir;
            else
                Warn("\"direction\" is zero; default kept");
        }
        Float(s, "angle", out.angle, 0, 180);
        Float(s, "radius", out.radius, 0, 1000);
        Vec3(s, "boxSize", out.boxSize);
    }

    // Bad keys are skipped one by one. If none remain the curve is left without keys, which
    // evaluates to a constant 1.
    void SizeCurve(const Json& keys, FloatCurve& out) {
        if (!keys.is_array()) {
            Warn("\"sizeOverLifetime\" is not a list of [time, value]; ignored");
            return;
        }
        for (const auto& k : keys) {
            float t, v;
            if (k.is_array() && k.size() == 2 && Number(k[0], t) && Number(k[1], v) && t >= 0 && t <= 1)
                out.keys.push_back({t, v});
            else
                Warn(fmt::format("size key {} is not [time 0..1, value]; skipped", k.dump()));
        }
        // FloatCurve::Evaluate relies on ascending times. The stable sort keeps file order for
        // equal times, so [0.5, 1] followed by [0.5, 0] makes a jump: 1 at time 0.5 and 0 just
        // after it.
        std::stable_sort(out.keys.begin(), out.keys.end(),
                         [](const auto& a, const auto& b) { return a.x < b.x; });
    }

    void Gradient(const Json& keys, ColorGradient& out) {
        if (!keys.is_array()) {
            Warn("\"colorOverLifetime\" is not a list of [time, colour]; ignored");
            return;
        }
        for (const auto& k : keys) {
            float t;
            std::optional<Color> c;
            // The colour is parsed only once the time is valid, so `c` is set exactly when both
            // halves of the key are good.
            if (k.is_array() && k.size() == 2 && Number(k[0], t) && t >= 0 && t <= 1) c = ColorOf(k[1]);
            if (c)
                out.keys.push_back({t, *c});
            else
                Warn(fmt::format("colour key {} is not [time 0..1, colour]; skipped", k.dump()));
        }
        // Sorted for ColorGradient::Evaluate, again stable so that two keys at one time give a
        // hard colour change in file order.
        std::stable_sort(out.keys.begin(), out.keys.end(),
                         [](const auto& a, const auto& b) { return a.time < b.time; });
    }

    void Render(const Json& r, ParticleRenderModule& out) {
        OnlyKnown(r, "render", {"texture", "additive"});
        // A preset can choose just these two kinds; ParticleTexture::Custom needs a texture object
        // and is not offered here.
        Choice(r, "texture", out.textureKind,
               {{"softDisc", ParticleTexture::SoftDisc}, {"none", ParticleTexture::None}});
        Bool(r, "additive", out.additive);
    }

private:
    std::string name_;
};

}  // namespace

// Whatever the input, the result is a complete set of settings, because each reader edits a
// default-built one in place.
ParticleSettings ParticlePresets::FromJson(const Json& data, const std::string& name) {
    ParticleSettings s;
    Reader r(name);
    if (!data.is_object()) {
        r.Warn("the preset is not an object; defaults used");
        return s;
    }
    // "about" is accepted here without being read, so presets can carry a note.
    r.OnlyKnown(data, "preset",
                {"about", "main", "emission", "shape", "sizeOverLifetime", "colorOverLifetime", "drag",
                 "angularVelocity", "render"});
    // Null means "leave this section at its defaults", either silently because it is absent or
    // with a warning because it has the wrong type. The pointer refers into `data`.
    auto section = [&](const char* key) -> const Json* {
        auto it = data.find(key);
        if (it == data.end()) return nullptr;
        if (!it->is_object()) {
            r.Warn(fmt::format("\"{}\" is not an object; defaults kept", key));
            return nullptr;
        }
        return &*it;
    };
    if (const Json* m = section("main")) r.Main(*m, s.main);
    if (const Json* e = section("emission")) r.Emission(*e, s.emission);
    if (const Json* sh = section("shape")) r.Shape(*sh, s.shape);
    // The two curves are lists, so they bypass `section`, which would reject them for not being
    // objects.
    if (auto it = data.find("sizeOverLifetime"); it != data.end())
        r.SizeCurve(*it, s.lifetime.sizeOverLifetime);
    if (auto it = data.find("colorOverLifetime"); it != data.end())
        r.Gradient(*it, s.lifetime.colorOverLifetime);
    r.Float(data, "drag", s.lifetime.drag, 0, 100);
    r.Range(data, "angularVelocity", s.lifetime.angularVelocity, -36000, 36000);
    if (const Json* rd = section("render")) r.Render(*rd, s.render);
    return s;
}

// Only a file that cannot be read yields nothing. One that parses but holds bad values still gives
// settings, with warnings.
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
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives an empty list instead of an
    // exception. The listing has no fixed order, hence the sort below.
    for (const auto& entry : std::filesystem::directory_iterator(Assets::Path("particles"), ec))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}
