// Oscillators, envelopes, glides, vibrato and one-pole filters, rendered note by note into one buffer.
#include "engine/audio/SoundSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

constexpr int kRate = AudioClip::kDefaultFrequency;
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

/// One period of a sine, with a guard entry so interpolation never reads past the end.
constexpr int kSineSize = 4096;
const std::array<float, kSineSize + 1>& SineTable() {
    static const auto table = [] {
        std::array<float, kSineSize + 1> t{};
        for (int i = 0; i <= kSineSize; ++i)
            t[static_cast<size_t>(i)] = std::sin(kTwoPi * static_cast<float>(i) / kSineSize);
        return t;
    }();
    return table;
}

/// Sine of a phase in [0, 1).
inline float Sine(const std::array<float, kSineSize + 1>& table, float phase) {
    const float x = phase * kSineSize;
    const int i = static_cast<int>(x);
    const float f = x - static_cast<float>(i);
    return table[static_cast<size_t>(i)] +
           f * (table[static_cast<size_t>(i) + 1] - table[static_cast<size_t>(i)]);
}

/// Smooths the jump of a saw or square edge over one sample (phase t and increment dt in periods): without
/// it the high notes of the music alias into a harsh buzz.
inline float PolyBlep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

/// Small fast generator for noise; the recipe's seed makes it repeatable.
struct NoiseSource {
    uint32_t state;
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) * (2.0f / 4294967296.0f) - 1.0f;
    }
};

float FilterCoefficient(float cutoffHz) {
    return cutoffHz <= 0 ? 0.0f : 1.0f - std::exp(-kTwoPi * std::min(cutoffHz, kRate * 0.45f) / kRate);
}

/// One sample of a periodic wave at `phase` in [0, 1) advancing `dt` periods a sample.
template <Waveform W>
inline float Wave(const std::array<float, kSineSize + 1>& table, float phase, float dt, float duty) {
    if constexpr (W == Waveform::Sine) {
        return Sine(table, phase);
    } else if constexpr (W == Waveform::Square) {
        float shifted = phase + 1.0f - duty;
        if (shifted >= 1.0f) shifted -= 1.0f;
        return (phase < duty ? 1.0f : -1.0f) + PolyBlep(phase, dt) - PolyBlep(shifted, dt);
    } else if constexpr (W == Waveform::Triangle) {
        return 4.0f * std::fabs(phase - 0.5f) - 1.0f;
    } else {
        return 2.0f * phase - 1.0f - PolyBlep(phase, dt);
    }
}

/// Per-sample frequency of a note with a glide over its gate and a vibrato, in periods per sample.
class PitchTrack {
public:
    PitchTrack(const SoundLayer& layer, float frequency, int gate)
        : frequency_(frequency),
          bendStep_(layer.bend != 0 ? std::exp2(layer.bend / 12.0f / static_cast<float>(gate)) : 1.0f),
          gate_(gate),
          vibratoAmount_(layer.vibratoDepth * std::numbers::ln2_v<float> / 12.0f) {
        // Vibrato turns a unit vector by a fixed angle each sample: a sine without a call per sample.
        const float angle = kTwoPi * layer.vibratoRate / kRate;
        cos_ = std::cos(angle);
        sin_ = std::sin(angle);
    }
    bool constant() const { return bendStep_ == 1.0f && vibratoAmount_ <= 0; }
    float Next(int i) {
        float f = frequency_;
        if (vibratoAmount_ > 0) {
            f *= 1.0f + vibratoAmount_ * vy_;
            const float nx = vx_ * cos_ - vy_ * sin_;
            vy_ = vx_ * sin_ + vy_ * cos_;
            vx_ = nx;
            if ((i & 1023) == 0) {  // keep the rotating vector on the unit circle
                const float norm = 1.0f / std::sqrt(vx_ * vx_ + vy_ * vy_);
                vx_ *= norm;
                vy_ *= norm;
            }
        }
        if (i < gate_) frequency_ *= bendStep_;
        return std::clamp(f / kRate, 0.0f, 0.5f);  // a deep vibrato must not run the phase backwards
    }

private:
    float frequency_;
    float bendStep_;
    int gate_;
    float vibratoAmount_;
    float cos_ = 1, sin_ = 0, vx_ = 1, vy_ = 0;
};

/// Phases are 32-bit fixed point (a full period is 2^32): the add wraps by itself and costs one cycle,
/// which keeps the serial part of every oscillator loop short.
constexpr double kPhaseUnit = 4294967296.0;

/// The phase in [0, 1). Only the top 24 bits are used: a float holds them exactly, so the value can never
/// round up to 1 (which would read past the sine table).
inline float PhaseToFloat(uint32_t phase) {
    return static_cast<float>(phase >> 8) * (1.0f / 16777216.0f);
}

inline uint32_t PhaseStep(float periodsPerSample) {
    return static_cast<uint32_t>(static_cast<double>(periodsPerSample) * kPhaseUnit);
}

/// Fills buf[0, n) with the raw waveform of a note; the passes are split so each loop stays simple
/// enough for the compiler to keep it tight.
template <Waveform W>
void Oscillate(const SoundLayer& layer, PitchTrack& pitch, float* buf, int n) {
    const auto& table = SineTable();
    uint32_t phase = 0;
    if (pitch.constant()) {
        const float dt = pitch.Next(0);
        const uint32_t step = PhaseStep(dt);
        for (int i = 0; i < n; ++i) {
            buf[i] = Wave<W>(table, PhaseToFloat(phase), dt, layer.duty);
            phase += step;
        }
        return;
    }
    for (int i = 0; i < n; ++i) {
        const float dt = pitch.Next(i);
        buf[i] = Wave<W>(table, PhaseToFloat(phase), dt, layer.duty);
        phase += PhaseStep(dt);
    }
}

void OscillateNoise(PitchTrack& pitch, bool white, NoiseSource& noise, float* buf, int n) {
    if (white) {
        for (int i = 0; i < n; ++i)
            buf[i] = noise.Next();
        return;
    }
    // Sample and hold: a new value each period gives a pitched noise a glide can sweep.
    uint32_t phase = 0;
    float held = noise.Next();
    for (int i = 0; i < n; ++i) {
        buf[i] = held;
        const uint32_t next = phase + PhaseStep(pitch.Next(i));
        if (next < phase) held = noise.Next();
        phase = next;
    }
}

/// Multiplies buf[0, n) by the note's envelope: linear attack, decay and release that fall fast then ease.
void ApplyEnvelope(const Envelope& env, int gate, int release, float* buf, int n) {
    const float attack = std::max(1.0f, env.attack * kRate);
    const float decay = env.decay * kRate;
    const float sustain = env.sustain;
    auto levelAt = [&](int i) {
        const float fi = static_cast<float>(i);
        if (fi < attack) return fi / attack;
        if (fi < attack + decay) {
            const float x = 1.0f - (fi - attack) / decay;
            return sustain + (1.0f - sustain) * x * x;
        }
        return sustain;
    };
    const int held = std::min(n, gate);
    const int attackEnd = std::min(held, static_cast<int>(std::ceil(attack)));
    const int decayEnd = std::min(held, std::max(attackEnd, static_cast<int>(std::ceil(attack + decay))));
    for (int i = 0; i < attackEnd; ++i)
        buf[i] *= static_cast<float>(i) / attack;
    for (int i = attackEnd; i < decayEnd; ++i) {
        const float x = 1.0f - (static_cast<float>(i) - attack) / decay;
        buf[i] *= sustain + (1.0f - sustain) * x * x;
    }
    if (sustain < 1.0f)
        for (int i = decayEnd; i < held; ++i)
            buf[i] *= sustain;
    if (n <= gate) return;
    const float gateLevel = levelAt(gate - 1);
    const float releaseSamples = static_cast<float>(std::max(1, release));
    for (int i = gate; i < n; ++i) {
        const float x = 1.0f - static_cast<float>(i - gate) / releaseSamples;
        buf[i] *= gateLevel * x * x;
    }
}

/// One-pole low-pass y[n] = b*y[n-1] + a*x[n] of x into y (separate buffers), unrolled four samples
/// ahead: y[n] = a*(x[n] + b*x[n-1] + b^2*x[n-2] + b^3*x[n-3]) + b^4*y[n-4]. The plain form is one long
/// serial chain; this one is a short filter the compiler vectorises plus four chains side by side.
void OnePoleLowpass(const float* __restrict x, float* __restrict y, int n, float a) {
    const float b = 1.0f - a, b2 = b * b, b3 = b2 * b, b4 = b2 * b2;
    const int head = std::min(n, 3);
    for (int i = 0; i < head; ++i) {
        float acc = 0, w = a;
        for (int k = i; k >= 0; --k, w *= b)
            acc += w * x[k];
        y[i] = acc;
    }
    for (int i = 3; i < n; ++i)
        y[i] = a * (x[i] + b * x[i - 1] + b2 * x[i - 2] + b3 * x[i - 3]);
    for (int i = 4; i < n; ++i)
        y[i] += b4 * y[i - 4];
}

void ApplyFilters(const SoundLayer& layer, float* buf, int n, std::vector<float>& spare) {
    const float lowA = FilterCoefficient(layer.lowpass), highA = FilterCoefficient(layer.highpass);
    if (lowA <= 0 && highA <= 0) return;
    spare.resize(static_cast<size_t>(n));
    float* tmp = spare.data();
    if (lowA > 0) {
        OnePoleLowpass(buf, tmp, n, lowA);  // two poles: a rounder slope than one
        OnePoleLowpass(tmp, buf, n, lowA);
    }
    if (highA > 0) {
        OnePoleLowpass(buf, tmp, n, highA);
        for (int i = 0; i < n; ++i)
            buf[i] -= tmp[i];
    }
}

void RenderNote(const SoundLayer& layer, const NoteEvent& note, NoiseSource& noise, bool loop,
                std::vector<float>& scratch, std::vector<float>& spare, std::vector<float>& out) {
    const int total = static_cast<int>(out.size());
    if (total == 0) return;
    const Envelope& env = layer.envelope;
    const int start = static_cast<int>(std::lround(note.start * kRate));
    if (!loop && start >= total) return;
    const int gate = std::max(1, static_cast<int>(std::lround(note.gate * kRate)));
    const int release = static_cast<int>(std::lround(env.release * kRate));
    int length = gate + release;
    // With no sustain a note is silent once attack and decay are over: skip the rest of its gate.
    const int audible = static_cast<int>(std::ceil((env.attack + env.decay) * kRate)) + 1;
    if (env.sustain <= 0 && audible < gate) length = audible;
    if (!loop) length = std::min(length, total - start);
    if (length <= 0) return;

    scratch.resize(static_cast<size_t>(length));
    float* buf = scratch.data();
    PitchTrack pitch(layer, note.frequency, gate);
    switch (layer.wave) {
        case Waveform::Sine:
            Oscillate<Waveform::Sine>(layer, pitch, buf, length);
            break;
        case Waveform::Square:
            Oscillate<Waveform::Square>(layer, pitch, buf, length);
            break;
        case Waveform::Triangle:
            Oscillate<Waveform::Triangle>(layer, pitch, buf, length);
            break;
        case Waveform::Saw:
            Oscillate<Waveform::Saw>(layer, pitch, buf, length);
            break;
        case Waveform::Noise:
            OscillateNoise(pitch, note.frequency <= 0, noise, buf, length);
            break;
    }
    ApplyEnvelope(env, gate, release, buf, length);
    ApplyFilters(layer, buf, length, spare);

    // Into the clip; a loop's tail wraps to the start, as many times as it is longer than the clip.
    const float gain = layer.gain;
    int from = 0;
    int index = start % total;
    while (from < length) {
        const int run = std::min(length - from, total - index);
        float* dst = out.data() + index;
        const float* src = buf + from;
        for (int i = 0; i < run; ++i)
            dst[i] += src[i] * gain;
        from += run;
        index = 0;
    }
}

}  // namespace

namespace SoundSynth {

float Duration(const SoundRecipe& recipe) {
    if (recipe.length > 0) return recipe.length;
    float end = 0;
    for (const auto& layer : recipe.layers) {
        if (recipe.loop) {
            end = std::max(end, layer.end);
            continue;
        }
        for (const auto& n : layer.notes)
            end = std::max(end, n.start + n.gate + layer.envelope.release);
    }
    return std::min(end, SoundRecipes::kMaxSeconds);
}

std::shared_ptr<AudioClip> Render(const SoundRecipe& recipe) {
    const auto count = static_cast<size_t>(std::lround(Duration(recipe) * kRate));
    std::vector<float> samples(count, 0.0f);
    NoiseSource noise{recipe.seed | 1u};
    std::vector<float> scratch, spare;
    for (const auto& layer : recipe.layers)
        for (const auto& note : layer.notes)
            RenderNote(layer, note, noise, recipe.loop, scratch, spare, samples);

    for (float& s : samples)
        s = std::clamp(s * recipe.gain, -1.0f, 1.0f);
    if (!recipe.loop) {
        // A length that cuts a tail short would end on a click: fade the last 3 ms.
        const size_t fade = std::min(count, static_cast<size_t>(kRate * 3 / 1000));
        for (size_t i = 0; i < fade; ++i)
            samples[count - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    }
    return AudioClip::Create(recipe.name, std::move(samples));
}

}  // namespace SoundSynth
