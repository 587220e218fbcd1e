// The default sound table: every category plays the synthesised clip named after it.
#include "gameplay/SoundData.h"

SoundData SoundData::Default() {
    SoundData data;
    for (int i = 0; i < kCategorySoundCount; ++i) {
        auto c = static_cast<CategorySound>(i);
        data._soundObjects.push_back({std::string(CategorySoundName(c)), c, nullptr});
    }
    return data;
}
