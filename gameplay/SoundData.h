// The table from sound category to clip that the sound manager plays.
#pragma once

#include "engine/audio/AudioClip.h"
#include "gameplay/CategorySound.h"

#include <string>
#include <vector>

struct SoundObject {
    /// The clip's name in the clip library.
    std::string name;
    CategorySound type = CategorySound::Fx_Click;
    /// Null until the sound manager first plays it: it then fetches the clip named `name`.
    AudioClipPtr audioClip;
};

class SoundData {
public:
    /// One entry per category, each naming the clip of the category's name; the clips are fetched when
    /// first played, so building the table never waits for synthesis.
    static SoundData Default();
    std::vector<SoundObject> _soundObjects;
    const std::vector<SoundObject>& SoundObjects() const { return _soundObjects; }
};
