// The default sound table: every category plays the synthesised clip named after it.
#include "gameplay/SoundData.h"

#include "engine/audio/AudioClipLibrary.h"

SoundData SoundData::Default() {
    SoundData data;
    for (int i = 0; i < kCategorySoundCount; ++i) {
        auto c = static_cast<CategorySound>(i);
        std::string name(CategorySoundName(c));
        data._soundObjects.push_back({name, c, AudioClipLibrary::Get(name)});
    }
    return data;
}
