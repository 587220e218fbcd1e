// Sound recipes: the small JSON language of assets/sounds, read into checked structs ready to synthesise.
#pragma once

#include "engine/base/Json.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

/// Attack, decay and release in seconds; sustain is a level in [0, 1].
struct Envelope {
    float attack = 0.002f;
    float decay = 0.0f;
    float sustain = 1.0f;
    float release = 0.01f;
};

/// One note of a layer: when it starts and how long its key is held, in seconds; its pitch in Hz.
struct NoteEvent {
    float start = 0;
    float gate = 0;
    float frequency = 0;  // 0 for noise means white noise, otherwise the rate new noise values are drawn
};

/// One voice of a recipe: a waveform shaped by an envelope, played once or as a pattern of notes.
struct SoundLayer {
    Waveform wave = Waveform::Sine;
    float gain = 0.5f;
    /// Fraction of a square wave's period spent high, in (0, 1).
    float duty = 0.5f;
    Envelope envelope;
    /// Glide of every note over its gate, in semitones (negative falls).
    float bend = 0;
    /// Vibrato rate in Hz and depth in semitones.
    float vibratoRate = 0;
    float vibratoDepth = 0;
    /// Cut-off frequencies in Hz; 0 leaves the layer unfiltered.
    float lowpass = 0;
    float highpass = 0;
    std::vector<NoteEvent> notes;
    /// Seconds from the clip's start to the end of the layer's pattern (trailing rests included), or to the
    /// end of its single note's gate: a looping clip is as long as its longest layer.
    float end = 0;
};

struct SoundRecipe {
    std::string name;
    float gain = 1.0f;
    /// Seconds; the synthesiser uses the end of the last note (with its release) when this is negative.
    float length = -1;
    /// Release tails past the end wrap to the start, so the clip repeats without a seam.
    bool loop = false;
    std::vector<SoundLayer> layers;
    /// Seed of the noise layers, derived from the name so a clip sounds the same every run.
    uint32_t seed = 0;
};

namespace SoundRecipes {
/// Longest clip a recipe may ask for, in seconds: a typo in a length must not eat the memory.
inline constexpr float kMaxSeconds = 30.0f;

/// Reads one recipe object. The error names the recipe and the field at fault; unknown fields are
/// appended to `warnings` (the recipe still builds).
Result<SoundRecipe> Parse(const Json& recipe, std::vector<std::string>* warnings = nullptr);

/// Frequency in Hz of a note name like "A4", "C#5" or "Bb2"; an error for anything else.
Result<float> NoteFrequency(std::string_view note);

/// Reads a pattern ("C5 . E5 - | G5 x"): one token a step of `step` seconds from `start`; "." rests, "-"
/// holds the previous note a step longer, "x" strikes `baseFrequency`, "|" marks bars and takes no time.
/// `end` receives the time after the last step, in seconds.
Result<std::vector<NoteEvent>> ParsePattern(std::string_view pattern, float start, float step,
                                            float baseFrequency, float transposeSemitones,
                                            float* end = nullptr);
}  // namespace SoundRecipes
