// The synthesiser: turns a checked sound recipe into a clip of samples.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundRecipe.h"

#include <memory>

namespace SoundSynth {
/// Length the recipe renders to, in seconds (its own length, else its last note's end with release; a
/// loop ends where its longest pattern ends).
float Duration(const SoundRecipe& recipe);

/// Renders the recipe at AudioClip::kDefaultFrequency; the same recipe always gives the same samples.
std::shared_ptr<AudioClip> Render(const SoundRecipe& recipe);
}  // namespace SoundSynth
