// Sound effects and music by category.
#include "gameplay/SoundManager.h"

#include "core/DataManager.h"
#include "core/EventManager.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"

namespace {
// Plays effects as one-shots on two players and music on one looping player, finding clips by
// category. Awake builds the players and the category map, and ClipFor fills in a clip when it is
// first needed. With sound off, PlaySoundFX starts nothing, whereas music still starts and is only
// muted by ApplySwitches.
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
    // When this is false the players stay null and the map empty, a state the null checks in the
    // other methods cover.
    if (!AwakeSingleton()) return;
    // Clips synthesise on background threads (the app starts them before its window opens); the table
    // only names them, and each is fetched on its first play.
    AudioClipLibrary::StartPreload();
    if (_soundData.SoundObjects().empty()) _soundData = SoundData::Default();
    _sourceFX = MakePlayer("SourceFX", false);
    _sourceFX_2 = MakePlayer("SourceFX_2", false);
    _sourceMX = MakePlayer("SourceMX", true);
    // The map holds copies, so clips fetched later are stored there and not in _soundData.
    for (const SoundObject& o : _soundData.SoundObjects())
        _mapper.try_emplace(o.type, o);  // first entry wins
}

void SoundManager::OnEnable() {
    // The event's value is ignored and the stored switches are read again, so they must be updated
    // before the event is raised.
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
    // Music needs both switches on; sound off mutes it even when music is on.
    if (_sourceMX) _sourceMX->mute = !sound || !MusicOn();
}

AudioClipPtr SoundManager::ClipFor(CategorySound category) {
    auto it = _mapper.find(category);
    if (it == _mapper.end()) return nullptr;
    SoundObject& o = it->second;
    // A fetch that yields null is not remembered, so the next play asks the library again.
    if (!o.audioClip && !o.name.empty()) o.audioClip = AudioClipLibrary::Get(o.name);
    return o.audioClip;
}

void SoundManager::PlaySoundFX(CategorySound categorySound, int id) {
    if (!SoundOn()) return;
    AudioClipPtr clip = ClipFor(categorySound);
    if (!clip) {
        Debug::LogWarning("No clip for sound {}", CategorySoundName(categorySound));
        return;
    }
    AudioSource* source = id == 0 ? _sourceFX : _sourceFX_2;
    if (source) source->PlayOneShot(clip);
}

void SoundManager::PlayMusicMX(CategorySound categoryMusic) {
    AudioClipPtr clip = _sourceMX ? ClipFor(categoryMusic) : nullptr;
    if (!clip) {
        Debug::LogWarning("No clip for music {}", CategorySoundName(categoryMusic));
        return;
    }
    // The track runs even while muted, so switching music on later makes it audible from its
    // current position.
    ApplySwitches();
    _sourceMX->clip = std::move(clip);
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
    // The whole number is passed on unscaled: 1 becomes 1.0.
    if (_sourceFX) _sourceFX->volume = static_cast<float>(vol);
    if (_sourceFX_2) _sourceFX_2->volume = static_cast<float>(vol);
}

void SoundManager::SetVolumnMusic(int vol) {
    if (_sourceMX) _sourceMX->volume = static_cast<float>(vol);
}
