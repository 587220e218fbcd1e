// Reading and checking sound recipes: every value is range-checked so synthesis itself cannot fail.
#include "engine/audio/SoundRecipe.h"

#include <fmt/format.h>

#include <cctype>
#include <cmath>
#include <initializer_list>
#include <optional>

namespace {

// Both limits are inclusive: 32 layers parse and a 33rd fails the recipe. kMaxNotes applies to one
// pattern at a time and counts struck notes, not rests or holds.
constexpr size_t kMaxLayers = 32;
constexpr size_t kMaxNotes = 4096;

/// Thrown only inside this file and caught by Parse: it carries the message of the first fault.
struct RecipeError {
    std::string text;
};

// Being noreturn lets ParseWave end on a call to it without returning a value. NoteFrequency and
// ParsePattern return their errors in a Result instead, since they are also called from outside,
// where nothing would catch a RecipeError.
[[noreturn]] void Fail(std::string text) {
    throw RecipeError{std::move(text)};
}

/// A number member in [lo, hi], or the fallback when absent.
float Number(const Json& obj, const char* key, float fallback, float lo, float hi, const std::string& where) {
    // An absent key returns the fallback without a range check, so callers can pass a value
    // outside [lo, hi] as a marker: Parse uses -1 for "no length given".
    auto it = obj.find(key);
    if (it == obj.end()) return fallback;
    if (!it->is_number()) Fail(fmt::format("{}: '{}' must be a number", where, key));
    const double v = it->get<double>();
    // The comparison is done in double, before narrowing, so a huge JSON number is refused rather
    // than turned into a float infinity.
    if (!std::isfinite(v) || v < lo || v > hi)
        Fail(fmt::format("{}: '{}' is {} but must lie in [{}, {}]", where, key, v, lo, hi));
    return static_cast<float>(v);
}

// Tells an absent member apart from a present one, which a fallback value cannot do. The 0 handed
// to Number is never used, because the key is known to exist by then.
std::optional<float> OptionalNumber(const Json& obj, const char* key, float lo, float hi,
                                    const std::string& where) {
    if (!obj.contains(key)) return std::nullopt;
    return Number(obj, key, 0, lo, hi, where);
}

/// A fixed-size array of numbers, each in [lo, hi].
std::vector<float> Numbers(const Json& v, const char* key, size_t count, float lo, float hi,
                           const std::string& where) {
    if (!v.is_array() || v.size() != count)
        Fail(fmt::format("{}: '{}' must be an array of {} numbers", where, key, count));
    std::vector<float> out;
    for (const auto& e : v) {
        if (!e.is_number()) Fail(fmt::format("{}: '{}' must hold numbers only", where, key));
        const double x = e.get<double>();
        if (!std::isfinite(x) || x < lo || x > hi)
            Fail(fmt::format("{}: a value of '{}' is {} but must lie in [{}, {}]", where, key, x, lo, hi));
        out.push_back(static_cast<float>(x));
    }
    return out;
}

// The list of known keys has to grow with each field the parser learns, or a working field is
// reported as ignored. "comment" is listed although nothing reads it, so that authors can annotate
// a recipe without a warning.
void NoteUnknownKeys(const Json& obj, std::initializer_list<const char*> known, const std::string& where,
                     std::vector<std::string>* warnings) {
    if (!warnings) return;
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        bool found = false;
        for (const char* k : known)
            found = found || it.key() == k;
        if (!found) warnings->push_back(fmt::format("{}: unknown field '{}' ignored", where, it.key()));
    }
}

Waveform ParseWave(const Json& layer, const std::string& where) {
    auto it = layer.find("wave");
    if (it == layer.end() || !it->is_string())
        Fail(where +
             ": 'wave' must be one of sine, square, "
             "triangle, saw, noise");
    const std::string w = it->get<std::string>();
    if (w == "sine") return Waveform::Sine;
    if (w == "square") return Waveform::Square;
    if (w == "triangle") return Waveform::Triangle;
    if (w == "saw") return Waveform::Saw;
    if (w == "noise") return Waveform::Noise;
    Fail(fmt::format("{}: unknown wave '{}' (sine, square, triangle, saw or noise)", where, w));
}

// The result seeds the noise, so changing this hash changes how noise layers sound. The
// multiplication relies on unsigned wrap-around.
uint32_t HashName(std::string_view name) {
    uint32_t h = 2166136261u;  // FNV-1a
    for (char c : name) {
        // The cast stops a signed char above 0x7F from being sign-extended, which would give the
        // same name different seeds on different platforms.
        h ^= static_cast<uint8_t>(c);
        h *= 16777619u;
    }
    return h;
}

SoundLayer ParseLayer(const Json& layer, float bpm, float defaultStep, const std::string& where,
                      std::vector<std::string>* warnings) {
    if (!layer.is_object()) Fail(where + " must be an object");
    NoteUnknownKeys(layer,
                    {"wave", "gain", "duty", "env", "bend", "to", "vibrato", "lowpass", "highpass", "start",
                     "length", "freq", "note", "notes", "step", "steps", "gate", "transpose", "comment"},
                    where, warnings);
    SoundLayer out;
    out.wave = ParseWave(layer, where);
    // The defaults of gain and duty come from the SoundLayer initialisers, so they are stated in
    // one place.
    out.gain = Number(layer, "gain", out.gain, 0, 4, where);
    out.duty = Number(layer, "duty", out.duty, 0.01f, 0.99f, where);
    if (layer.contains("env")) {
        auto e = Numbers(layer["env"], "env", 4, 0, 10, where);
        // Numbers checks all four values against the same 0 to 10 range, which suits times in
        // seconds but is too wide for a level.
        if (e[2] > 1) Fail(where + ": the sustain level (third value of 'env') must lie in [0, 1]");
        out.envelope = {e[0], e[1], e[2], e[3]};
    }
    if (layer.contains("vibrato")) {
        auto v = Numbers(layer["vibrato"], "vibrato", 2, 0, 50, where);
        out.vibratoRate = v[0];
        // Rate and depth share the 0 to 50 check; a depth above 24 semitones is then lowered to 24
        // without an error, so [6, 40] gives 6 Hz and 24 semitones.
        out.vibratoDepth = std::min(v[1], 24.0f);
    }
    out.lowpass = Number(layer, "lowpass", 0, 0, 20000, where);
    out.highpass = Number(layer, "highpass", 0, 0, 20000, where);
    out.bend = Number(layer, "bend", 0, -96, 96, where);

    const float start = Number(layer, "start", 0, 0, SoundRecipes::kMaxSeconds, where);
    const float transpose = Number(layer, "transpose", 0, -48, 48, where);
    // A base of 0 means no pitch was given. Tones reject it further down, while a noise layer
    // keeps it and becomes white noise.
    float base = Number(layer, "freq", 0, 0, 20000, where);
    if (layer.contains("note")) {
        if (layer.contains("freq")) Fail(where + ": give either 'freq' or 'note', not both");
        if (!layer["note"].is_string()) Fail(where + ": 'note' must be a note name like \"A4\"");
        auto f = SoundRecipes::NoteFrequency(layer["note"].get<std::string>());
        if (!f) Fail(where + ": " + f.error());
        base = *f;
    }

    if (layer.contains("notes")) {
        if (!layer["notes"].is_string()) Fail(where + ": 'notes' must be a pattern string");
        // The step length is settled in order: the recipe's tempo, then this layer's 'steps', then
        // an explicit 'step'. At 120 bpm, 'steps' of 2 gives 60 / 120 / 2 = 0.25 seconds.
        float step = defaultStep;
        if (layer.contains("steps")) {
            if (bpm <= 0) Fail(where + ": 'steps' counts steps per beat and needs 'bpm' on the recipe");
            if (layer.contains("step")) Fail(where + ": give either 'step' seconds or 'steps' per beat");
            step = 60.0f / bpm / Number(layer, "steps", 4, 1, 16, where);
        }
        step = Number(layer, "step", step, 0.005f, 10, where);
        // Without any timing the step is still 0, which Number passes through as its fallback, so
        // it has to be caught here.
        if (step <= 0) Fail(where + ": a pattern needs 'step' seconds, or 'bpm' on the recipe");
        // ParsePattern applies the transpose itself, so base is handed over untransposed; scaling
        // it first would shift 'x' notes twice.
        auto notes = SoundRecipes::ParsePattern(layer["notes"].get<std::string>(), start, step, base,
                                                transpose, &out.end);
        if (!notes) Fail(where + ": " + notes.error());
        const float gate = Number(layer, "gate", 1, 0.05f, 1, where);
        out.notes = std::move(notes.value());
        // The gate scales the whole held time: a note held for two steps of 0.25 seconds with a
        // gate of 0.5 sounds for 0.25 seconds. Start times and out.end stay as they are, so the
        // rhythm and a loop's length do not change.
        for (auto& n : out.notes)
            n.gate *= gate;
        if (layer.contains("to")) Fail(where + ": 'to' belongs to a single note; use 'bend' in a pattern");
        if (out.wave != Waveform::Noise)
            for (const auto& n : out.notes)
                if (n.frequency <= 0) Fail(where + ": 'x' in a tone pattern needs 'freq' or 'note'");
    } else {
        if (!layer.contains("length")) Fail(where + ": a layer needs 'length' seconds or a 'notes' pattern");
        const float length = Number(layer, "length", 0, 0.001f, SoundRecipes::kMaxSeconds, where);
        if (base <= 0 && out.wave != Waveform::Noise) Fail(where + ": a tone needs 'freq' or 'note'");
        // The transpose moves the starting pitch only; 'to' is an absolute target. From 440 Hz to
        // 880 Hz the bend is 12 semitones, but with a transpose of 12 the note already starts at
        // 880 Hz and the bend is 0.
        base *= std::exp2(transpose / 12.0f);
        if (auto to = OptionalNumber(layer, "to", 1, 20000, where)) {
            if (layer.contains("bend")) Fail(where + ": give either 'to' or 'bend', not both");
            // White noise gets this far with a base of 0, which would divide by zero in the
            // logarithm below.
            if (base <= 0) Fail(where + ": 'to' needs a starting 'freq' or 'note'");
            out.bend = 12.0f * std::log2(*to / base);
        }
        out.notes.push_back({start, length, base});
        out.end = start + length;
    }
    // Start and length are each within the limit alone, but their sum may not be: 20 + 15 seconds
    // is refused. The release counts too, since it sounds after the gate.
    for (const auto& n : out.notes)
        if (n.start + n.gate + out.envelope.release > SoundRecipes::kMaxSeconds)
            Fail(fmt::format("{}: it runs past {} seconds", where, SoundRecipes::kMaxSeconds));
    return out;
}

}  // namespace

namespace SoundRecipes {

Result<float> NoteFrequency(std::string_view note) {
    static constexpr int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (note.size() < 2) return Result<float>::Fail(fmt::format("'{}' is not a note", note));
    const char letter = note[0];
    if (letter < 'A' || letter > 'G') return Result<float>::Fail(fmt::format("'{}' is not a note", note));
    // Octave numbers change at C, so A and B lie 9 and 11 semitones above the C of their own
    // octave. An accidental may step outside 0 to 11: Cb4 comes out as B3 and B#4 as C5.
    int semitone = kSemitone[letter - 'A'];
    size_t i = 1;
    if (note[i] == '#') {
        ++semitone;
        ++i;
    } else if (note[i] == 'b') {
        --semitone;
        ++i;
    }
    // Exactly one character must remain, and it must be a digit. The size test comes first because
    // for "A#" the index already equals the size, and reading note[i] would run past the end.
    if (i + 1 != note.size() || note[i] < '0' || note[i] > '9')
        return Result<float>::Fail(
            fmt::format("'{}' is not a note (letter, optional # or b, octave 0-9)", note));
    const int octave = note[i] - '0';
    // C4 is number 60 and A4 is 69, the 440 Hz reference. C5 is (5 + 1) * 12 + 0 = 72, three
    // semitones above it, or about 523.25 Hz.
    const int midi = (octave + 1) * 12 + semitone;
    return 440.0f * std::exp2(static_cast<float>(midi - 69) / 12.0f);
}

// Stops at the first bad token and leaves `end` untouched on failure. With start 0 and step 0.25,
// "C5 . E5 - | G5" strikes at 0, 0.5 and 1.0, holds E5 for 0.5 seconds and ends at 1.25.
Result<std::vector<NoteEvent>> ParsePattern(std::string_view pattern, float start, float step,
                                            float baseFrequency, float transposeSemitones, float* end) {
    using R = Result<std::vector<NoteEvent>>;
    std::vector<NoteEvent> notes;
    const float shift = std::exp2(transposeSemitones / 12.0f);
    int index = 0;
    bool canHold = false;  // a "-" extends the note just before it, not one across a rest
    size_t pos = 0;
    while (pos < pattern.size()) {
        while (pos < pattern.size() && std::isspace(static_cast<unsigned char>(pattern[pos])))
            ++pos;
        if (pos >= pattern.size()) break;
        size_t stop = pos;
        while (stop < pattern.size() && !std::isspace(static_cast<unsigned char>(pattern[stop])))
            ++stop;
        const std::string_view token = pattern.substr(pos, stop - pos);
        pos = stop;
        // Skipping here, before the index and canHold are touched, lets a note be held across a
        // bar line.
        if (token == "|") continue;
        // Each time is computed from the step index rather than by adding up steps, so rounding
        // errors do not build up over a long pattern.
        const float t = start + static_cast<float>(index) * step;
        ++index;
        if (token == ".") {
            canHold = false;
        } else if (token == "-") {
            // This test also guarantees that notes.back() exists, since canHold is set only after
            // a note has been pushed.
            if (!canHold) return R::Fail(fmt::format("step {}: '-' holds nothing", index));
            notes.back().gate += step;
        } else if (token == "x") {
            notes.push_back({t, step, baseFrequency * shift});
            canHold = true;
        } else {
            auto f = NoteFrequency(token);
            if (!f) return R::Fail(fmt::format("step {}: {}", index, f.error()));
            notes.push_back({t, step, *f * shift});
            canHold = true;
        }
        if (notes.size() > kMaxNotes) return R::Fail(fmt::format("more than {} notes", kMaxNotes));
    }
    // An empty string and one made of bars alone both end here. A pattern of rests alone is valid:
    // it yields no notes but still has an end time.
    if (index == 0) return R::Fail("the pattern is empty");
    if (end) *end = start + static_cast<float>(index) * step;
    return notes;
}

Result<SoundRecipe> Parse(const Json& recipe, std::vector<std::string>* warnings) {
    using R = Result<SoundRecipe>;
    if (!recipe.is_object()) return R::Fail("a recipe must be an object");
    auto nameIt = recipe.find("name");
    if (nameIt == recipe.end() || !nameIt->is_string() || nameIt->get<std::string>().empty())
        return R::Fail("a recipe needs a non-empty 'name'");
    SoundRecipe out;
    out.name = nameIt->get<std::string>();
    out.seed = HashName(out.name);
    const std::string where = "'" + out.name + "'";
    // The first fault in any layer abandons the whole recipe, though warnings added before it stay
    // in the caller's list.
    try {
        NoteUnknownKeys(recipe, {"name", "gain", "length", "loop", "bpm", "steps", "layers", "comment"},
                        where, warnings);
        out.gain = Number(recipe, "gain", 1, 0, 4, where);
        out.length = Number(recipe, "length", -1, 0.001f, kMaxSeconds, where);
        if (recipe.contains("loop")) {
            if (!recipe["loop"].is_boolean()) Fail(where + ": 'loop' must be true or false");
            out.loop = recipe["loop"].get<bool>();
        }
        float step = 0;
        float bpm = 0;
        if (recipe.contains("bpm")) {
            bpm = Number(recipe, "bpm", 120, 20, 400, where);
            const float perBeat = Number(recipe, "steps", 4, 1, 16, where);
            // At 120 bpm with 4 steps a beat this is 0.125 seconds. Without 'bpm' both values stay
            // 0, which ParseLayer takes as no tempo.
            step = 60.0f / bpm / perBeat;
        }
        auto layers = recipe.find("layers");
        if (layers == recipe.end() || !layers->is_array() || layers->empty())
            Fail(where + ": 'layers' must be a non-empty array");
        if (layers->size() > kMaxLayers) Fail(fmt::format("{}: more than {} layers", where, kMaxLayers));
        for (size_t i = 0; i < layers->size(); ++i)
            out.layers.push_back(
                ParseLayer((*layers)[i], bpm, step, fmt::format("{} layer {}", where, i + 1), warnings));
    } catch (const RecipeError& e) {
        return R::Fail(e.text);
    }
    return out;
}

}  // namespace SoundRecipes
