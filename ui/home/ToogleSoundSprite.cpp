// Settings switches.
#include "ui/home/ToogleSoundSprite.h"

#include "core/DataManager.h"
#include "core/EventManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "gameplay/HapticManager.h"
#include "gameplay/SoundManager.h"

namespace {
/// The record's switch for a toggle type.
bool* Switch(::GameData& data, TypeToogle type) {
    switch (type) {
        case TypeToogle::ToogleHapic:
            return &data.IsHapic;
        case TypeToogle::ToogleSound:
            return &data.IsSound;
        case TypeToogle::TooggleMusic:
            return &data.IsMusic;
    }
    // A value outside the three types has no switch, so callers must test for null.
    return nullptr;
}
}  // namespace

void ToogleSoundSprite::Awake() {
    // A component wired in the scene wins over the lookup.
    if (!_img) _img = GetComponent<Image>();
}

void ToogleSoundSprite::Start() {
    // Without a data manager or a matching switch, `_isOn` keeps its preset value.
    if (DataManager* dm = DataManager::I())
        if (bool* sw = Switch(dm->GameData, _type)) _isOn = *sw;
    ShowSprite();
}

void ToogleSoundSprite::ShowSprite() {
    if (!_img) return;
    // An empty sprite slot leaves the current picture in place.
    if (const auto& sprite = _spriteOnOff[_isOn ? 0 : 1]) _img->sprite = sprite;
}

void ToogleSoundSprite::ClickMe() {
    _isOn = !_isOn;
    ShowSprite();
    DataManager* dm = DataManager::I();
    if (dm) {
        // The record changes before the event goes out, so a listener that reads it finds the new
        // state.
        if (bool* sw = Switch(dm->GameData, _type)) *sw = _isOn;
    }
    switch (_type) {
        case TypeToogle::ToogleHapic:
            EventManager::ChangeHaptic(_isOn);
            break;
        case TypeToogle::ToogleSound:
            EventManager::ChangeSound(_isOn);
            break;
        case TypeToogle::TooggleMusic:
            EventManager::ChangeMusic(_isOn);
            break;
    }
    // Saving comes after the event, so changes that listeners make to the record during the call
    // are stored too.
    if (dm) dm->SaveData();
    if (HapticManager* haptic = HapticManager::I()) haptic->PlayHaptic(HapticTypes::LightImpact);
    if (SoundManager* sound = SoundManager::I()) sound->PlaySoundFX(CategorySound::Fx_Click);
}
