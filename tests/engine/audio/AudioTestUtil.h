// Small measurements on rendered samples shared by the audio tests.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/audio/SoundSynth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

/// Sign changes from negative to non-negative between samples [from, to): one per period of a tone.
inline int RisingZeroCrossings(const std::vector<float>& s, size_t from, size_t to) {
    int n = 0;
    for (size_t i = std::max<size_t>(from, 1); i < std::min(to, s.size()); ++i)
        if (s[i - 1] < 0 && s[i] >= 0) ++n;
    return n;
}

/// Frequency of the tone in [fromSeconds, toSeconds) of a clip, in Hz.
inline float MeasuredFrequency(const AudioClip& clip, float fromSeconds, float toSeconds) {
    const float rate = static_cast<float>(clip.frequency());
    const auto from = static_cast<size_t>(fromSeconds * rate), to = static_cast<size_t>(toSeconds * rate);
    return static_cast<float>(RisingZeroCrossings(clip.samples(), from, to)) / (toSeconds - fromSeconds);
}

inline float Peak(const std::vector<float>& s, size_t from, size_t to) {
    float p = 0;
    for (size_t i = from; i < std::min(to, s.size()); ++i)
        p = std::max(p, std::fabs(s[i]));
    return p;
}

/// Renders a recipe written as JSON text; fails the test when it does not parse.
inline std::shared_ptr<AudioClip> RenderText(const std::string& json) {
    auto doc = JsonUtil::Parse(json);
    EXPECT_TRUE(doc.ok()) << json;
    if (!doc) return AudioClip::Silent("bad", 0);
    auto recipe = SoundRecipes::Parse(*doc);
    EXPECT_TRUE(recipe.ok()) << (recipe.ok() ? "" : recipe.error());
    if (!recipe) return AudioClip::Silent("bad", 0);
    return SoundSynth::Render(*recipe);
}
