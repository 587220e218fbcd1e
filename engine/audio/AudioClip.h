// A sound clip: mono float samples at a fixed rate, immutable once made so the mixer can read it freely.
#pragma once

#include <memory>
#include <string>
#include <vector>

class AudioClip {
public:
    /// The rate every synthesised clip uses, in samples per second.
    static constexpr int kDefaultFrequency = 44100;

    /// A clip of `samples` in [-1, 1] at `frequency` samples per second (a rate <= 0 is logged and
    /// replaced by the default).
    static std::shared_ptr<AudioClip> Create(std::string name, std::vector<float> samples,
                                             int frequency = kDefaultFrequency);
    /// `seconds` of silence.
    static std::shared_ptr<AudioClip> Silent(std::string name, float seconds);

    const std::string& name() const { return name_; }
    /// Samples per second.
    int frequency() const { return frequency_; }
    int channels() const { return 1; }
    /// Number of samples.
    int samplesCount() const { return static_cast<int>(samples_.size()); }
    /// Length in seconds.
    float length() const;
    const std::vector<float>& samples() const { return samples_; }
    /// Largest absolute sample value, 0 for silence.
    float peak() const;

private:
    struct Token {};

public:
    /// Use Create: the token keeps construction to the factory while make_shared still works.
    AudioClip(Token, std::string name, std::vector<float> samples, int frequency);

private:
    std::string name_;
    std::vector<float> samples_;
    int frequency_;
};

/// Clips are shared between players and the mixer; nobody changes one after it is made.
using AudioClipPtr = std::shared_ptr<const AudioClip>;
