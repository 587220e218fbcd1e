// Clip construction and the few derived values players ask for.
#include "engine/audio/AudioClip.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <cmath>

// Builds shared clips from raw samples, with Silent going through Create and its rate check, and
// works out length and peak from the stored samples on each call.
AudioClip::AudioClip(Token, std::string name, std::vector<float> samples, int frequency)
    : name_(std::move(name)), samples_(std::move(samples)), frequency_(frequency) {}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> samples, int frequency) {
    if (frequency <= 0) {
        Debug::LogError("Audio clip '{}' was given a rate of {} Hz; using {} Hz", name, frequency,
                        kDefaultFrequency);
        // A rate above zero keeps the division in length() finite.
        frequency = kDefaultFrequency;
    }
    return std::make_shared<AudioClip>(Token{}, std::move(name), std::move(samples), frequency);
}

std::shared_ptr<AudioClip> AudioClip::Silent(std::string name, float seconds) {
    // Rounds down to whole samples: 0.1 s gives 4410, and a negative or NaN length gives an empty
    // clip.
    const auto count = static_cast<size_t>(std::max(0.0f, seconds) * kDefaultFrequency);
    return Create(std::move(name), std::vector<float>(count, 0.0f));
}

float AudioClip::length() const {
    return static_cast<float>(samples_.size()) / static_cast<float>(frequency_);
}

float AudioClip::peak() const {
    float p = 0;
    // A NaN sample is passed over, since std::max keeps p when the comparison fails.
    for (float s : samples_)
        p = std::max(p, std::fabs(s));
    return p;
}
