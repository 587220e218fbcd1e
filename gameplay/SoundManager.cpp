// Sound effects and music by category.
#include "gameplay/SoundManager.h"

#include "core/DataManager.h"
#include "core/EventManager.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Assets.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <string>
#include <vector>

namespace {
constexpr const char* kSceneSoundsAsset = "gameplay/scene_sounds.json";
/// Longest category list a scene may name (there are 49 categories).
constexpr size_t kMaxSceneSounds = 64;

/// The category names of `list`, or none (with a warning) when it is not a short array of strings.
std::vector<std::string> NameList(const Json& list, const std::string& what) {
    std::vector<std::string> out;
    if (!list.is_array() || list.size() > kMaxSceneSounds) {
        Debug::LogWarning("{}: {} is not a list of at most {} sound names; none prepared", kSceneSoundsAsset,
                          what, kMaxSceneSounds);
        return out;
    }
    for (const Json& n : list) {
        if (n.is_string())
            out.push_back(n.get<std::string>());
        else
            Debug::LogWarning("{}: {} holds a value that is not a sound name; skipped", kSceneSoundsAsset,
                              what);
    }
    return out;
}

/// The categories `sceneName` can play, by name: every scene's and its own.
std::vector<std::string> SceneSoundNames(const std::string& sceneName) {
    auto loaded = Assets::LoadJson(kSceneSoundsAsset);
    if (!loaded || !loaded->is_object()) {
        Debug::LogWarning("Scene sounds unreadable ({}); clips are made on first play",
                          loaded ? "not an object" : loaded.error());
        return {};
    }
    std::vector<std::string> names;
    if (auto every = loaded->find("everyScene"); every != loaded->end())
        names = NameList(*every, "everyScene");
    auto scenes = loaded->find("scenes");
    if (scenes != loaded->end() && scenes->is_object()) {
        if (auto own = scenes->find(sceneName); own != scenes->end())
            for (std::string& n : NameList(*own, "scene '" + sceneName + "'"))
                names.push_back(std::move(n));
    }
    return names;
}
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
    // In a window clips synthesise ahead of use (the app starts that before its window opens); headless,
    // each scene's clips are made as it loads. The table only names them.
    if (!Application::isHeadless) AudioClipLibrary::StartPreload();
    if (_soundData.SoundObjects().empty()) _soundData = SoundData::Default();
    _sourceFX = MakePlayer("SourceFX", false);
    _sourceFX_2 = MakePlayer("SourceFX_2", false);
    _sourceMX = MakePlayer("SourceMX", true);
    for (const SoundObject& o : _soundData.SoundObjects())
        _mapper.try_emplace(o.type, o);  // first entry wins
}

void SoundManager::OnEnable() {
    // Headless runs make no clip ahead of use: each scene's are made while it loads.
    if (Application::isHeadless)
        listeners_ += SceneManager::sceneLoaded.Connect([this](Scene& scene) { PrepareScene(scene); });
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

void SoundManager::PrepareScene(const Scene& scene) {
    if (scene.buildIndex() < 0) return;  // additive maps play through their level's scene
    for (const std::string& name : SceneSoundNames(scene.name())) {
        bool known = false;
        for (auto& [category, o] : _mapper) {
            if (o.name != name) continue;
            known = true;
            ClipFor(category);
        }
        if (!known) Debug::LogWarning("{}: '{}' is no sound category; skipped", kSceneSoundsAsset, name);
    }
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
