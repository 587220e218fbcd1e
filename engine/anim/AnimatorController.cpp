// Reading state machines from data through the stage reader, with every name resolved to an index once so
// playback never searches.
#include "engine/anim/AnimatorController.h"

#include "engine/base/Log.h"
#include "engine/base/NumberText.h"
#include "engine/base/StageJson.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace {

using ControllerResult = Result<std::shared_ptr<AnimatorController>>;

/// Bounds of authored numbers: playback speed multiples, seconds of exit times and blends, and the
/// magnitude of a parameter's starting value.
constexpr float kMaxSpeed = 100;
constexpr float kMaxSeconds = 3600;
constexpr float kLargest = 1e6f;

// The result is a view into the caller's text, so it must not outlive that text. The casts matter
// because isspace is undefined for negative char values, which bytes above 127 can be.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

// Blanks around the number are allowed; empty text, infinity and NaN are refused. Use `out` only
// after a true result, since a non-finite value may already have been written to it.
bool ParseNumber(std::string_view s, float& out) {
    s = Trim(s);
    if (s.empty()) return false;
    return NumberText::Parse(s, out) && std::isfinite(out);
}

// Fills one controller in a fixed order: parameters, then layers, then bones. Names become
// positions in vectors that only grow while reading, so an index handed out early stays valid even
// when a vector reallocates.
class Reader {
public:
    Reader(AnimatorController& c, const ClipResolver& resolve) : c_(c), resolve_(resolve) {}

    void Parameters(const StageJson& root) {
        const StageJson params = root.Object("parameters");
        for (const auto& [name, paramDef] : params.json().items()) {
            AnimatorParameter p;
            p.name = name;
            p.hash = AnimatorController::StringToHash(name);
            const StageJson def(paramDef, params.file(), params.PathOf(name));
            if (paramDef.is_object()) def.WarnUnknown({"type", "default"});
            // Two forms are accepted: "Speed": "float", or "Speed": {"type": "float", "default":
            // 1}.
            std::string type = paramDef.is_string() ? paramDef.get<std::string>() : def.String("type", "");
            if (type == "bool") {
                p.type = AnimatorParameterType::Bool;
            } else if (type == "int") {
                p.type = AnimatorParameterType::Int;
            } else if (type == "float") {
                p.type = AnimatorParameterType::Float;
            } else if (type == "trigger") {
                p.type = AnimatorParameterType::Trigger;
            } else {
                Warn(fmt::format("parameter '{}' has unknown type '{}'; left out", name, type));
                continue;
            }
            // A boolean default becomes 1 or 0 whatever the declared type; other values are read
            // as a number, with the struct's own 0 as the fallback.
            if (const Json* d = def.Find("default"); d && d->is_boolean())
                p.defaultValue = d->get<bool>() ? 1.0f : 0.0f;
            else
                p.defaultValue = def.Float("default", p.defaultValue, -kLargest, kLargest);
            // Compared by hash, because a hash is all FindParameter gets: of two entries with
            // equal hashes the second could never be found.
            if (c_.FindParameter(p.hash) >= 0) {
                Warn(fmt::format("parameter '{}' is declared twice; the first kept", name));
                continue;
            }
            c_.parameters.push_back(std::move(p));
        }
    }

    // Turns a clip name into an index into the controller's clips, resolving it on first use.
    // States that play the same clip share one entry, so Bones maps its tracks once. A missing
    // clip gives -1, which callers store as a motion that plays nothing.
    int Clip(const std::string& name, const std::string& state) {
        for (size_t i = 0; i < c_.clips.size(); ++i)
            if (c_.clips[i]->name == name) return static_cast<int>(i);
        // An empty std::function throws when called, so having no resolver is treated like a clip
        // that was not found.
        auto clip = resolve_ ? resolve_(name) : nullptr;
        if (!clip) {
            Warn(fmt::format("state '{}' plays clip '{}', which does not exist; it holds the pose", state,
                             name));
            return -1;
        }
        c_.clips.push_back(std::move(clip));
        return static_cast<int>(c_.clips.size() - 1);
    }

    // Both refusals, no name and a repeated name, come before any clip is resolved, and the state
    // joins the layer only at the end. A refused state therefore leaves nothing behind in the
    // layer or the clip list.
    bool State(const StageJson& s, AnimatorLayer& layer) {
        s.WarnUnknown({"name", "clip", "blend", "speed", "speedParameter", "behaviours"});
        AnimatorState st;
        st.name = s.String("name", "");
        if (st.name.empty()) {
            Warn(fmt::format("layer '{}' has a state without a name; left out", layer.name));
            return false;
        }
        st.hash = AnimatorController::StringToHash(st.name);
        for (const auto& other : layer.states)
            if (other.hash == st.hash) {
                Warn(fmt::format("state '{}' appears twice in layer '{}'; the first kept", st.name,
                                 layer.name));
                return false;
            }
        // "clip" wins when both keys are present. It becomes a single motion with threshold 0 and
        // no blend parameter; with neither key the motions stay empty.
        if (s.Has("clip")) {
            st.motions.push_back({Clip(s.String("clip", ""), st.name), 0});
        } else if (s.Has("blend")) {
            const StageJson blend = s.Object("blend");
            blend.WarnUnknown({"parameter", "motions"});
            st.blendParameter = Parameter(blend.String("parameter", ""), st.name);
            // The index must be checked before it is used, as Parameter returns -1 for an
            // undeclared name. A parameter of the wrong type is dropped too, but the state keeps
            // its motions.
            if (st.blendParameter >= 0 &&
                c_.parameters[static_cast<size_t>(st.blendParameter)].type != AnimatorParameterType::Float) {
                Warn(fmt::format("state '{}' blends by a parameter that is not a float", st.name));
                st.blendParameter = -1;
            }
            const Json* motions = blend.Find("motions");
            if (motions && motions->is_array()) {
                for (const auto& m : *motions) {
                    if (!m.is_array() || m.size() != 2 || !m[0].is_string() || !m[1].is_number()) {
                        Warn(fmt::format("state '{}': a blend motion is not [clip, threshold]; skipped",
                                         st.name));
                        continue;
                    }
                    // A motion whose clip is missing is still added, with clip -1, so its
                    // threshold keeps its place in the blend.
                    st.motions.push_back({Clip(m[0].get<std::string>(), st.name), m[1].get<float>()});
                }
            }
            // Thresholds authored as 1, 0, 0.5 end up as 0, 0.5, 1. The sort is stable, so motions
            // with equal thresholds stay in authored order.
            std::stable_sort(st.motions.begin(), st.motions.end(),
                             [](const auto& a, const auto& b) { return a.threshold < b.threshold; });
            if (st.motions.empty())
                Warn(fmt::format("state '{}' blends nothing; it holds the pose", st.name));
        }
        st.speed = s.Float("speed", 1, -kMaxSpeed, kMaxSpeed);
        if (s.Has("speedParameter")) {
            st.speedParameter = Parameter(s.String("speedParameter", ""), st.name);
            if (st.speedParameter >= 0 &&
                c_.parameters[static_cast<size_t>(st.speedParameter)].type != AnimatorParameterType::Float) {
                Warn(fmt::format("state '{}' scales its speed by a parameter that is not a float", st.name));
                st.speedParameter = -1;
            }
        }
        for (const StageJson& b : s.Objects("behaviours")) {
            std::string type = b.String("type", "");
            if (type.empty()) {
                Warn(fmt::format("state '{}' has a behaviour without a type; skipped", st.name));
                continue;
            }
            // The settings are the whole entry, its "type" key included. Whether that type is
            // registered is not checked here.
            st.behaviours.push_back({std::move(type), b.json()});
        }
        layer.states.push_back(std::move(st));
        return true;
    }

    // Returns -1 after warning, and the caller decides what that costs: a state carries on without
    // the parameter, while a condition fails and takes its transition with it.
    int Parameter(const std::string& name, const std::string& where) {
        int i = c_.FindParameter(AnimatorController::StringToHash(name));
        if (i < 0) Warn(fmt::format("'{}' names parameter '{}', which is not declared", where, name));
        return i;
    }

    /// "Trigger", "Bool", "!Bool", "Float > 0.5", "Float < 0.5", "Int == 2", "Int != 2".
    bool Condition(std::string_view text, AnimatorCondition& out, const std::string& where) {
        text = Trim(text);
        // There is no >= or <=: "Speed >= 1" matches ">" and hands "= 1" to ParseNumber as the
        // number.
        static constexpr std::pair<std::string_view, AnimatorConditionMode> kOps[] = {
            {"==", AnimatorConditionMode::Equals},
            {"!=", AnimatorConditionMode::NotEqual},
            {">", AnimatorConditionMode::Greater},
            {"<", AnimatorConditionMode::Less},
        };
        std::string_view name = text;
        bool comparison = false;
        for (const auto& [op, mode] : kOps) {
            // The search starts at 1 because an operator at the very front would leave no name.
            // For "Speed > 0.5" it finds 6, so the name is "Speed" after trimming and the
            // threshold is 0.5.
            size_t at = text.find(op, 1);
            if (at == std::string_view::npos) continue;
            name = Trim(text.substr(0, at));
            if (!ParseNumber(text.substr(at + op.size()), out.threshold)) {
                Warn(fmt::format("{}: condition '{}' needs a number after '{}'", where, text, op));
                return false;
            }
            out.mode = mode;
            comparison = true;
            break;
        }
        if (!comparison) {
            out.mode = AnimatorConditionMode::If;
            // Only a condition without an operator can be negated this way. Trimming again lets "!
            // Grounded" work like "!Grounded".
            if (!name.empty() && name.front() == '!') {
                out.mode = AnimatorConditionMode::IfNot;
                name = Trim(name.substr(1));
            }
        }
        out.parameter = Parameter(std::string(name), where);
        if (out.parameter < 0) return false;
        const auto type = c_.parameters[static_cast<size_t>(out.parameter)].type;
        // Bools take the bare or negated name, triggers only the bare name, floats only > and <,
        // and ints any of the four operators but never a bare name. An int may be compared with a
        // fraction, as in "Count > 1.5".
        const bool ok = type == AnimatorParameterType::Bool      ? !comparison
                        : type == AnimatorParameterType::Trigger ? out.mode == AnimatorConditionMode::If
                        : type == AnimatorParameterType::Float ? out.mode == AnimatorConditionMode::Greater ||
                                                                     out.mode == AnimatorConditionMode::Less
                                                               : comparison;
        if (!ok) Warn(fmt::format("{}: condition '{}' does not suit the parameter's type", where, text));
        return ok;
    }

    // Added whole or not at all. All conditions must hold for a transition to start, so skipping
    // just a bad one would let it fire more easily than authored. The layer's states must be read
    // first, because both ends are looked up among them.
    void Transition(const StageJson& t, AnimatorLayer& layer) {
        t.WarnUnknown({"from", "to", "when", "exitTime", "duration", "offset", "canTransitionToSelf"});
        const std::string from = t.String("from", "");
        const std::string to = t.String("to", "");
        const std::string where = fmt::format("transition '{}' -> '{}' in layer '{}'", from, to, layer.name);
        AnimatorTransition tr;
        tr.destination = StateIndex(layer, to);
        // "any" is reserved as a source, so a state with that name can be a destination but cannot
        // have transitions of its own. Here a source of -1 means any state rather than a failed
        // lookup.
        const bool any = from == "any";
        const int source = any ? -1 : StateIndex(layer, from);
        if (tr.destination < 0 || (!any && source < 0)) {
            Warn(fmt::format("{} names a state that does not exist; left out", where));
            return;
        }
        if (const Json* when = t.Find("when")) {
            if (!when->is_array()) {
                Warn(fmt::format("{}: \"when\" is not a list; left out", where));
                return;
            }
            for (const auto& cond : *when) {
                AnimatorCondition c;
                if (!cond.is_string() || !Condition(cond.get<std::string>(), c, where)) {
                    Warn(fmt::format("{} is left out", where));
                    return;
                }
                tr.conditions.push_back(c);
            }
        }
        if (t.Has("exitTime")) {
            // The fallback of -1 lies outside the allowed range, which tells a missing usable
            // value from a real 0. An exit time of 0.9 sets hasExitTime; the fallback clears it
            // and is replaced by 0.
            tr.exitTime = t.Float("exitTime", -1, 0, kMaxSeconds);
            tr.hasExitTime = tr.exitTime >= 0;
            if (!tr.hasExitTime) tr.exitTime = 0;
        }
        // With no conditions, "all must hold" is true at once, so without an exit time nothing
        // would hold this transition back.
        if (tr.conditions.empty() && !tr.hasExitTime) {
            Warn(fmt::format("{} has neither conditions nor an exit time; left out", where));
            return;
        }
        tr.duration = t.Float("duration", tr.duration, 0, kMaxSeconds);
        tr.offset = t.Float("offset", 0, 0, 1);
        tr.canTransitionToSelf = t.Bool("canTransitionToSelf", false);
        if (any)
            layer.anyStateTransitions.push_back(std::move(tr));
        else
            layer.states[static_cast<size_t>(source)].transitions.push_back(std::move(tr));
    }

    // Matching by name is unambiguous because State refuses a second state with the same hash, and
    // equal names have equal hashes.
    static int StateIndex(const AnimatorLayer& layer, const std::string& name) {
        for (size_t i = 0; i < layer.states.size(); ++i)
            if (layer.states[i].name == name) return static_cast<int>(i);
        return -1;
    }

    void Layer(const StageJson& l) {
        l.WarnUnknown({"name", "weight", "mask", "states", "default", "transitions"});
        AnimatorLayer layer;
        // The number counts layers kept so far, so the first unnamed layer is "Layer 0" and a
        // dropped layer does not use up a number.
        layer.name = l.String("name", fmt::format("Layer {}", c_.layers.size()));
        layer.weight = l.Float("weight", 1, 0, 1);
        layer.mask = l.Strings("mask", {});
        for (const StageJson& s : l.Objects("states"))
            State(s, layer);
        // This must come before the default is chosen, since front() on an empty list is
        // undefined.
        if (layer.states.empty()) {
            Warn(fmt::format("layer '{}' has no states; left out", layer.name));
            return;
        }
        const std::string def = l.String("default", layer.states.front().name);
        layer.defaultState = StateIndex(layer, def);
        if (layer.defaultState < 0) {
            Warn(fmt::format("layer '{}' starts in '{}', which does not exist; '{}' used", layer.name, def,
                             layer.states.front().name));
            layer.defaultState = 0;
        }
        // Read after all states are in place, so a transition may name a state written later in
        // the list.
        for (const StageJson& t : l.Objects("transitions"))
            Transition(t, layer);
        c_.layers.push_back(std::move(layer));
    }

    /// Gives every bone any clip animates a slot, and each clip track the slot of its bone.
    void Bones() {
        // Runs once the clip list is complete, so that trackBones lines up with clips index by
        // index. If one clip animates hip and spine and the next spine and head, the bones are
        // hip, spine, head and the slots are {0, 1} and {1, 2}.
        for (const auto& clip : c_.clips) {
            std::vector<int> slots;
            for (const auto& track : clip->tracks) {
                auto it = std::find(c_.bones.begin(), c_.bones.end(), track.bone);
                // Insertion may move the whole vector, so the iterator it returns replaces the old
                // one before the slot is computed.
                if (it == c_.bones.end()) it = c_.bones.insert(c_.bones.end(), track.bone);
                slots.push_back(static_cast<int>(it - c_.bones.begin()));
            }
            c_.trackBones.push_back(std::move(slots));
        }
    }

    void Warn(const std::string& what) const {
        Debug::LogWarning("Animator controller '{}': {}", c_.name, what);
    }

private:
    AnimatorController& c_;
    const ClipResolver& resolve_;
};

}  // namespace

int AnimatorController::StringToHash(std::string_view name) {
    uint32_t h = 2166136261u;
    for (char ch : name) {
        // The cast to an unsigned byte keeps ids the same whether char is signed or not; a
        // sign-extended byte would also flip the upper bits. The multiplication wraps modulo 2^32
        // by design.
        h ^= static_cast<uint8_t>(ch);
        h *= 16777619u;
    }
    // About half of all ids come out negative, so a negative id is as valid as any other; -1 means
    // "not found" only for indices.
    return static_cast<int>(h);
}

int AnimatorController::FindParameter(int hash) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].hash == hash) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindState(int layer, int hash) const {
    // A layer out of range gives the same -1 as an unknown state. The test for negatives has to
    // precede the cast, which would turn -1 into a huge index.
    if (layer < 0 || layer >= static_cast<int>(layers.size())) return -1;
    const auto& states = layers[static_cast<size_t>(layer)].states;
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].hash == hash) return static_cast<int>(i);
    return -1;
}

ControllerResult AnimatorController::FromJson(const Json& data, const ClipResolver& clips) {
    if (!data.is_object()) return ControllerResult::Fail("a controller is not an object");
    auto c = std::make_shared<AnimatorController>();
    // This first reader serves only to fetch the name; the second one carries that name in its
    // label.
    const StageJson root(data, "Animator controller");
    c->name = root.String("name", "unnamed");
    const StageJson named(data, fmt::format("Animator controller '{}'", c->name));
    named.WarnUnknown({"name", "parameters", "layers"});
    Reader r(*c, clips);
    // Parameters go first because blends, speed parameters and conditions look them up while the
    // layers are read; in the other order each of those lookups would fail.
    r.Parameters(named);
    const Json* layers = named.Find("layers");
    if (!layers || !layers->is_array())
        return ControllerResult::Fail(fmt::format("controller '{}' has no \"layers\" list", c->name));
    for (const StageJson& l : named.Objects("layers"))
        r.Layer(l);
    // Layer drops a layer that has no usable state, so a controller that gets past this point has
    // at least one layer, each with a valid default state.
    if (c->layers.empty())
        return ControllerResult::Fail(fmt::format("controller '{}' has no layer with a state", c->name));
    r.Bones();
    return c;
}
