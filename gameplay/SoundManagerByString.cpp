// Named sounds and the rising-pitch rule.
#include "gameplay/SoundManagerByString.h"

#include "core/DataManager.h"
#include "core/EventManager.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Assets.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace {
// Plays sounds by name, each on an AudioSource of its own under this object. Awake loads the list
// if none was set and indexes the entries in dictSounds, which the play and stop calls search.
// Play also runs a pitch climb for one name, with still_pitch and timer as its state, and Update
// ends that climb after a pause.
constexpr const char* kRisingPitchSound = "collect_cube";
constexpr float kPitchStep = 0.01f;
constexpr float kPitchWindow = 1.0f;  // seconds without a repeat before the pitch starts again at 1

std::vector<Sounds> LoadNamedSounds() {
    std::vector<Sounds> out;
    auto loaded = Assets::LoadJson("gameplay/named_sounds.json");
    if (!loaded || !loaded->contains("sounds")) {
        Debug::LogError("Named sounds unreadable ({}); no named sound will play",
                        loaded ? "no \"sounds\"" : loaded.error());
        return out;
    }
    for (const Json& s : (*loaded)["sounds"]) {
        Sounds entry;
        entry.name = JsonUtil::GetString(s, "name", "");
        if (entry.name.empty()) continue;
        entry.volume = JsonUtil::GetFloat(s, "volume", 1);
        entry.pitch = JsonUtil::GetFloat(s, "pitch", 1);
        // Clips are requested for the whole list at load, not on first play.
        entry.clip = AudioClipLibrary::Get(entry.name);
        out.push_back(std::move(entry));
    }
    return out;
}
}  // namespace

void SoundManagerByString::Awake() {
    if (!AwakeSingleton()) return;
    if (sounds.empty()) sounds = LoadNamedSounds();
    for (Sounds& s : sounds) {
        if (dictSounds.count(s.name)) {
            // The skipped entry keeps a null audio pointer and cannot be reached by name.
            Debug::LogWarning("Named sound '{}' is listed twice; the second is ignored", s.name);
            continue;
        }
        GameObject* g = GameObject::Create(s.name, transform());
        s.audio = g->AddComponent<AudioSource>();
        s.audio->clip = s.clip;
        s.audio->volume = s.volume;
        s.audio->pitch = s.pitch;
        // Points into the sounds vector, so adding or removing elements after this would leave
        // dangling pointers.
        dictSounds[s.name] = &s;
    }
}

void SoundManagerByString::OnEnable() {
    listeners_ += EventManager::OnChangeSound.Connect([this](bool on) { ApplySound(on); });
}

void SoundManagerByString::OnDisable() {
    listeners_.DisconnectAll();
}

void SoundManagerByString::Start() {
    DataManager* dm = DataManager::I();
    // Sets the initial mute from the stored switch; later changes arrive through the event.
    // Without a data manager, sound counts as on.
    ApplySound(!dm || dm->GameData.IsSound);
}

void SoundManagerByString::ApplySound(bool on) {
    for (auto& [name, s] : dictSounds)
        if (s->audio) s->audio->mute = !on;
}

const Sounds* SoundManagerByString::Find(const std::string& name) const {
    auto it = dictSounds.find(name);
    return it == dictSounds.end() ? nullptr : it->second;
}

void SoundManagerByString::Play(const std::string& name) {
    auto it = dictSounds.find(name);
    if (it == dictSounds.end() || !it->second->audio) return;
    AudioSource* audio = it->second->audio;
    if (still_pitch) {
        if (name == kRisingPitchSound) {
            // Each repeat restarts the window, so quick plays run at pitch 1, 1.01, 1.02 and so
            // on, with no upper limit here.
            timer = 0;
            audio->pitch += kPitchStep;
        }
    } else if (name == kRisingPitchSound) {
        // A new climb starts at 1 whatever pitch the list gave or sPlay left behind.
        audio->pitch = 1;
        still_pitch = true;
    }
    audio->Play();
}

void SoundManagerByString::sPlay(const std::string& name, float pitch) {
    auto it = dictSounds.find(name);
    if (it == dictSounds.end() || !it->second->audio) return;
    // The pitch stays on the player, so a later Play of another name than the climbing one reuses
    // it.
    it->second->audio->pitch = pitch;
    it->second->audio->Play();
}

void SoundManagerByString::stop(const std::string& name) {
    auto it = dictSounds.find(name);
    if (it == dictSounds.end() || !it->second->audio) return;
    it->second->audio->Stop();
}

void SoundManagerByString::Update() {
    // The climb ends on the frame after the timer passes the window: with 0.25 s frames it reaches
    // 1.25 on the fifth and resets on the sixth.
    if (still_pitch && timer <= kPitchWindow) {
        timer += Time::deltaTime;
    } else {
        timer = 0;
        still_pitch = false;
    }
}
