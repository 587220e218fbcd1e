// The silent device: real-time-paced mixing into a scratch buffer.
#include "engine/audio/AudioDevice.h"

#include <algorithm>

namespace {
constexpr int kBlock = 1024;
}

SilentAudioDevice::SilentAudioDevice(AudioMixer& mixer) : mixer_(mixer), scratch_(kBlock, 0.0f) {}

void SilentAudioDevice::Pump(double realSeconds) {
    pendingFrames_ += std::max(0.0, realSeconds) * mixer_.outputRate();
    auto frames = static_cast<int64_t>(pendingFrames_);
    pendingFrames_ -= static_cast<double>(frames);
    peak_ = 0;
    mixer_.Render(nullptr, 0);  // commands apply even in a frame too short for a sample
    int64_t mixed = 0;
    while (frames > 0) {
        if (mixed >= kMaxMixedFrames) {
            mixer_.Render(nullptr, static_cast<int>(std::min<int64_t>(frames, 1 << 30)));
            frames -= std::min<int64_t>(frames, 1 << 30);
            continue;
        }
        const int n = static_cast<int>(std::min<int64_t>(frames, kBlock));
        // The limiter has already turned anything not finite into silence.
        peak_ = std::max(peak_, mixer_.Render(scratch_.data(), n));
        frames -= n;
        mixed += n;
    }
}
