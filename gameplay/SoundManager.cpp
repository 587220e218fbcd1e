// Sound effects and music by category.
#include "gameplay/SoundManager.h"

#include "core/DataManager.h"
#include "core/EventManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"

namespace {
bool SoundOn() {
    DataManager* dm = DataManager::I();
    return !dm || dm->GameData.IsSound;
}
bool MusicOn() {
    DataManager* dm = DataManager::I();
    return !dm || dm->GameData.IsMusic;
}
}  // namespace

AudioSource* SoundManager::MakePlayer(const char* name, bool loop) {
    GameObject* g = GameObject::Create(name, transform());
    auto* source = g->AddComponent<AudioSource>();
    source->loop = loop;
    return source;
}

void SoundManager::Awake() {
    if (!AwakeSingleton()) return;
    if (_soundData.SoundObjects().empty()) _soundData = SoundData::Default();
    _sourceFX = MakePlayer("SourceFX", false);
    _sourceFX_2 = MakePlayer("SourceFX_2", false);
    _sourceMX = MakePlayer("SourceMX", true);
    for (const SoundObject& o : _soundData.SoundObjects())
        _mapper.try_emplace(o.type, o);  // first entry wins
}

void SoundManager::OnEnable() {
    listeners_ += EventManager::OnChangeSound.Connect([this](bool) { ApplySwitches(); });
    // The music switch the player sees also silences the music.
    listeners_ += EventManager::OnChangeMusic.Connect([this](bool) { ApplySwitches(); });
}

void SoundManager::OnDisable() {
    listeners_.DisconnectAll();
}

void SoundManager::Start() {
    ApplySwitches();
}

void SoundManager::ApplySwitches() {
    const bool sound = SoundOn();
    if (_sourceFX) _sourceFX->mute = !sound;
    if (_sourceMX) _sourceMX->mute = !sound || !MusicOn();
}

void SoundManager::PlaySoundFX(CategorySound categorySound, int id) {
    if (!SoundOn()) return;
    auto it = _mapper.find(categorySound);
    if (it == _mapper.end() || !it->second.audioClip) {
        Debug::LogWarning("No clip for sound {}", CategorySoundName(categorySound));
        return;
    }
    AudioSource* source = id == 0 ? _sourceFX : _sourceFX_2;
    if (source) source->PlayOneShot(it->second.audioClip);
}

void SoundManager::PlayMusicMX(CategorySound categoryMusic) {
    auto it = _mapper.find(categoryMusic);
    if (it == _mapper.end() || !it->second.audioClip || !_sourceMX) {
        Debug::LogWarning("No clip for music {}", CategorySoundName(categoryMusic));
        return;
    }
    ApplySwitches();
    _sourceMX->clip = it->second.audioClip;
    _sourceMX->Play();
}

void SoundManager::StopMusic() {
    if (_sourceMX) _sourceMX->Stop();
}

void SoundManager::StopFX() {
    if (_sourceFX) _sourceFX->Stop();
    if (_sourceFX_2) _sourceFX_2->Stop();
}

void SoundManager::PauseMusic() {
    if (_sourceMX) _sourceMX->Pause();
}

void SoundManager::UnPauseMusic() {
    if (_sourceMX) _sourceMX->UnPause();
}

void SoundManager::SetVolumnSound(int vol) {
    if (_sourceFX) _sourceFX->volume = static_cast<float>(vol);
    if (_sourceFX_2) _sourceFX_2->volume = static_cast<float>(vol);
}

void SoundManager::SetVolumnMusic(int vol) {
    if (_sourceMX) _sourceMX->volume = static_cast<float>(vol);
}
