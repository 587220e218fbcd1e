// Where mixed sound goes: the device interface and the silent device of headless runs.
#pragma once

#include "engine/audio/AudioMixer.h"

#include <vector>

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    /// True when nothing is heard: plays are then recorded for tests.
    virtual bool silent() const = 0;
    /// Called on the game thread once a frame with the real seconds that passed.
    virtual void Pump(double realSeconds) = 0;
    /// Largest absolute output sample of the last frame's mix; devices that cannot tell report 0.
    virtual float lastPeak() const { return 0.0f; }
};

/// Mixes on the game thread as real time passes and throws the samples away, so voices end, loop and
/// report positions exactly as they would on a speaker.
class SilentAudioDevice : public AudioDevice {
public:
    explicit SilentAudioDevice(AudioMixer& mixer);
    bool silent() const override { return true; }
    void Pump(double realSeconds) override;
    float lastPeak() const override { return peak_; }

    /// Longest stretch actually mixed per frame, in samples; beyond it voices only move on (a long
    /// simulated pause must not cost a long mix).
    static constexpr int kMaxMixedFrames = 16384;

private:
    AudioMixer& mixer_;
    std::vector<float> scratch_;
    double pendingFrames_ = 0;
    float peak_ = 0;
};
