// The voice mixer behind both devices: commands arrive through a lock-free queue, mixed samples leave.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

/// One instruction from the game thread to the mixer. Voices are addressed by slot and generation, so a
/// late command for a voice that has already ended is ignored.
struct MixerCommand {
    enum class Kind : uint8_t { Start, Stop, Update, Seek };
    Kind kind = Kind::Start;
    bool loop = false;
    bool paused = false;
    uint16_t slot = 0;
    uint32_t generation = 0;
    /// Set by the sender: the mixer publishes the last one it applied.
    uint64_t sequence = 0;
    /// Start only: the clip's samples, kept alive by the sender until the voice is reported finished.
    const float* samples = nullptr;
    int32_t sampleCount = 0;
    /// Start and Seek: where to play from, in clip samples.
    double position = 0;
    /// Linear gain, before the master gain.
    float gain = 1;
    /// Clip samples consumed per output sample (pitch times clip rate over output rate).
    float rate = 1;
};

/// Thread rules: one producer thread pushes, one consumer thread renders (the device's callback, or the
/// game thread for the silent device); the read-outs may be called from anywhere. Rendering never
/// allocates, locks or frees.
class AudioMixer {
public:
    static constexpr int kVoices = 128;
    /// Highest output sample the master bus lets through (about -1 dBFS): a limiter holds the sum of every
    /// voice below it, so a burst of voices never sits at full scale.
    static constexpr float kCeiling = 0.89f;
    /// Time constant, in seconds, with which the limiter gives gain back after a peak.
    static constexpr float kLimiterReleaseSeconds = 0.08f;
    static constexpr size_t kQueueCapacity = 4096;  // a power of two

    /// `outputRate` in samples per second.
    explicit AudioMixer(int outputRate);
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    int outputRate() const { return outputRate_; }

    // Producer side.
    /// Queues a command; false (and nothing queued) when the queue is full.
    bool Push(const MixerCommand& command);
    /// Linear gain over every voice, in [0, 1]; takes effect within one block.
    void SetMasterGain(float gain) { master_.store(gain, std::memory_order_relaxed); }

    // Consumer side.
    /// Applies the queued commands, then writes `frames` mono samples into `out`, each within ±kCeiling; a
    /// null `out` only moves the voices on (used when nobody listens).
    /// Returns the largest absolute sample written to `out` (0 without it).
    float Render(float* out, int frames);

    // Read-outs.
    /// Generation of the last voice of `slot` that finished (ended, or stopped and faded out).
    uint32_t finishedGeneration(int slot) const {
        return finished_[static_cast<size_t>(slot)].load(std::memory_order_acquire);
    }
    /// Where the voice of `slot` is, in clip samples, as of the last applied command or mixed block.
    double position(int slot) const {
        return position_[static_cast<size_t>(slot)].load(std::memory_order_acquire);
    }
    /// Sequence number of the last command applied.
    uint64_t appliedSequence() const { return applied_.load(std::memory_order_acquire); }

private:
    struct Voice {
        const float* samples = nullptr;
        int32_t count = 0;
        uint32_t generation = 0;
        double position = 0;
        float rate = 1;
        float gain = 1;
        float currentGain = 0;  // gain reached at the end of the last block; ramps avoid clicks
        bool jumpToGain = false;
        bool loop = false;
        bool paused = false;
        bool stopping = false;
        bool active = false;
    };

    void ApplyCommands();
    /// The master bus limiter over a mixed block.
    float Limit(float* out, int frames);
    void Apply(const MixerCommand& c);
    void Finish(int slot);
    /// Adds the voice into `out`; returns false when it reached the end of a one-shot clip.
    bool Mix(Voice& v, float* out, int frames, float target);
    bool Advance(Voice& v, int frames);

    int outputRate_;
    std::array<Voice, kVoices> voices_{};
    std::array<std::atomic<uint32_t>, kVoices> finished_{};
    std::array<std::atomic<double>, kVoices> position_{};
    std::atomic<uint64_t> applied_{0};
    std::atomic<float> master_{1.0f};
    /// The limiter's envelope (peak level with its release) and its per-sample release factor.
    float envelope_ = 0;
    float release_ = 0;

    std::unique_ptr<MixerCommand[]> queue_;
    alignas(64) std::atomic<size_t> head_{0};  // written by the producer
    alignas(64) std::atomic<size_t> tail_{0};  // written by the consumer
};
