// The table from sound category to clip that the sound manager plays.
#pragma once

#include "engine/audio/AudioClip.h"
#include "gameplay/CategorySound.h"

#include <string>
#include <vector>

struct SoundObject {
    std::string name;
    CategorySound type = CategorySound::Fx_Click;
    AudioClipPtr audioClip;
};

class SoundData {
public:
    /// One entry per category, each with the clip of the category's name.
    static SoundData Default();
    std::vector<SoundObject> _soundObjects;
    const std::vector<SoundObject>& SoundObjects() const { return _soundObjects; }
};
