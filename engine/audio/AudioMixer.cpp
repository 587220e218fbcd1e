// Mixing: linear interpolation for pitch, short gain ramps on every change so nothing clicks.
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace {
/// Output samples over which a gain change, a start from an offset or a stop fades (about 3 ms).
constexpr int kRampFrames = 128;

/// A start position inside the clip: a loop wraps it, a one-shot clamps it to the end.
double Wrap(double position, int32_t count, bool loop) {
    if (!(position > 0)) return 0;  // also catches NaN
    // A loop of 1000 samples asked to start at 2500 begins at 500; a one-shot clamps to 1000,
    // which Apply and Seek then treat as already at its end.
    if (loop && count > 0) return std::fmod(position, static_cast<double>(count));
    return std::min(position, static_cast<double>(count));
}
}  // namespace

static_assert(std::atomic<double>::is_always_lock_free, "the mixer publishes positions as atomic doubles");
// Masking with capacity - 1 equals a modulo only for a power of two.
static_assert((AudioMixer::kQueueCapacity & (AudioMixer::kQueueCapacity - 1)) == 0);

AudioMixer::AudioMixer(int outputRate)
    : outputRate_(outputRate),
      release_(std::exp(-1.0f / (static_cast<float>(std::max(1, outputRate)) * kLimiterReleaseSeconds))),
      queue_(std::make_unique<MixerCommand[]>(kQueueCapacity)) {}

// head_ and tail_ are running totals, not indices, so their difference is the fill level: head
// 4100 and tail 10 mean 4090 queued and room for 6 more.
bool AudioMixer::Push(const MixerCommand& command) {
    const size_t head = head_.load(std::memory_order_relaxed);
    // Acquire pairs with the release of tail_ in ApplyCommands: the consumer is done reading an
    // entry before it is overwritten here.
    if (head - tail_.load(std::memory_order_acquire) >= kQueueCapacity) return false;
    queue_[head & (kQueueCapacity - 1)] = command;
    // Release makes the copied command visible before the new head; stored earlier, the consumer
    // could read a half-written entry.
    head_.store(head + 1, std::memory_order_release);
    return true;
}

void AudioMixer::ApplyCommands() {
    size_t tail = tail_.load(std::memory_order_relaxed);
    const size_t head = head_.load(std::memory_order_acquire);
    while (tail != head) {
        const MixerCommand& c = queue_[tail & (kQueueCapacity - 1)];
        Apply(c);
        // Stored after Apply has published the position, so a reader that sees this sequence
        // number also sees where the command put the voice.
        applied_.store(c.sequence, std::memory_order_release);
        ++tail;
        // The entry is given back only now because `c` refers into the queue and the producer may
        // reuse the slot at once.
        tail_.store(tail, std::memory_order_release);
    }
}

void AudioMixer::Apply(const MixerCommand& c) {
    if (c.slot >= kVoices) return;
    Voice& v = voices_[c.slot];
    switch (c.kind) {
        case MixerCommand::Kind::Start: {
            if (v.active) Finish(c.slot);  // the sender waits for the finish first; never trust it blindly
            // A full reset drops the stopping flag and faded gain of the slot's previous voice.
            v = Voice{};
            v.samples = c.samples;
            v.count = std::max<int32_t>(0, c.sampleCount);
            v.generation = c.generation;
            v.position = Wrap(c.position, v.count, c.loop);
            // A negative rate would walk the position below 0 and make Mix read before the first
            // sample.
            v.rate = std::max(0.0f, c.rate);
            v.gain = c.gain;
            v.jumpToGain = c.position <= 0;  // an offset start would begin mid-wave: fade it in
            v.loop = c.loop;
            v.paused = c.paused;
            v.active = true;
            // An empty or already exhausted clip still reports its generation as finished,
            // otherwise the sender would hold the slot and the clip for good.
            if (!v.samples || v.count == 0 || (!v.loop && v.position >= v.count)) Finish(c.slot);
            break;
        }
        case MixerCommand::Kind::Stop:
            // Only a flag here: the voice needs one more block in Render to fade out.
            if (v.active && v.generation == c.generation) v.stopping = true;
            break;
        case MixerCommand::Kind::Update:
            if (v.active && v.generation == c.generation) {
                v.gain = c.gain;
                v.rate = std::max(0.0f, c.rate);
                v.loop = c.loop;
                if (c.paused && !v.paused) v.currentGain = 0;  // resuming fades in from silence
                v.paused = c.paused;
            }
            break;
        case MixerCommand::Kind::Seek:
            if (v.active && v.generation == c.generation) {
                v.position = Wrap(c.position, v.count, v.loop);
                v.currentGain = 0;
                if (!v.loop && v.position >= v.count) Finish(c.slot);
            }
            break;
    }
    position_[c.slot].store(v.position, std::memory_order_release);
}

void AudioMixer::Finish(int slot) {
    Voice& v = voices_[static_cast<size_t>(slot)];
    v.active = false;
    v.samples = nullptr;
    // Once this is visible the sender may free the clip, so the samples must not be touched
    // afterwards.
    finished_[static_cast<size_t>(slot)].store(v.generation, std::memory_order_release);
}

float AudioMixer::Render(float* out, int frames) {
    ApplyCommands();
    frames = std::max(0, frames);
    if (out) std::fill(out, out + frames, 0.0f);
    const float master = std::clamp(master_.load(std::memory_order_relaxed), 0.0f, 1.0f);
    for (int slot = 0; slot < kVoices; ++slot) {
        Voice& v = voices_[static_cast<size_t>(slot)];
        if (!v.active) continue;
        if (v.stopping && (!out || v.paused)) {
            Finish(slot);
            continue;
        }
        if (v.paused) continue;
        bool alive;
        if (out) {
            const float target = v.stopping ? 0.0f : v.gain * master;
            if (v.jumpToGain) v.currentGain = target;
            v.jumpToGain = false;
            alive = Mix(v, out, frames, target);
            if (v.stopping) alive = false;  // the ramp above has brought it to silence
        } else {
            alive = Advance(v, frames);
        }
        if (!alive)
            Finish(slot);
        else
            position_[static_cast<size_t>(slot)].store(v.position, std::memory_order_release);
    }
    return out ? Limit(out, frames) : 0.0f;
}

float AudioMixer::Limit(float* out, int frames) {
    // The envelope jumps to every new peak at once and falls back slowly, so the gain drops in the very
    // sample that would pass the ceiling and rises again without pumping; below the ceiling nothing changes.
    float env = envelope_;
    float peak = 0;
    for (int i = 0; i < frames; ++i) {
        const float x = std::isfinite(out[i]) ? out[i] : 0.0f;
        env = std::max(std::fabs(x), env * release_);
        // The clamp only absorbs the rounding of the division.
        out[i] = env > kCeiling ? std::clamp(x * (kCeiling / env), -kCeiling, kCeiling) : x;
        peak = std::max(peak, std::fabs(out[i]));
    }
    envelope_ = env;
    return peak;
}

bool AudioMixer::Mix(Voice& v, float* out, int frames, float target) {
    const int ramp = std::min(frames, kRampFrames);
    float g = v.currentGain;
    const float step = ramp > 0 ? (target - g) / static_cast<float>(ramp) : 0.0f;
    const double count = v.count;
    const double rate = v.rate;
    double pos = v.position;
    bool alive = true;
    int i = 0;
    if (rate == 1.0 && pos == std::floor(pos)) {
        // At the clip's own rate from a whole sample, every output sample is a stored one: no
        // interpolation, and the gain is steady once the ramp is done. The same sums as the general loop.
        const auto start = static_cast<int32_t>(pos);
        const int run = static_cast<int>(std::clamp<int64_t>(int64_t{v.count} - start, 0, frames));
        for (; i < std::min(run, ramp); ++i) {
            g += step;
            out[i] += v.samples[start + i] * g;
        }
        for (; i < run; ++i)
            out[i] += v.samples[start + i] * g;
        pos += run;
        if (pos >= count) {
            if (!v.loop) {
                v.position = pos;
                v.currentGain = target;
                return false;
            }
            pos = 0;
        }
    }
    for (; i < frames; ++i) {
        if (i < ramp) g += step;
        const auto index = static_cast<int32_t>(pos);
        const float frac = static_cast<float>(pos - index);
        const float a = v.samples[index];
        const float b = index + 1 < v.count ? v.samples[index + 1] : (v.loop ? v.samples[0] : 0.0f);
        out[i] += (a + frac * (b - a)) * g;
        pos += rate;
        if (pos >= count) {
            if (!v.loop) {
                alive = false;
                break;
            }
            pos = std::fmod(pos, count);
        }
    }
    v.position = pos;
    v.currentGain = target;
    return alive;
}

bool AudioMixer::Advance(Voice& v, int frames) {
    // Moves as far as Mix would without reading samples: rate 2 over 512 output samples advances
    // 1024 clip samples.
    v.position += static_cast<double>(v.rate) * frames;
    if (v.position < v.count) return true;
    if (!v.loop) return false;
    v.position = std::fmod(v.position, static_cast<double>(v.count));
    return true;
}
