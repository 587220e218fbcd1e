// Named one-off sounds (voices, hits), each on its own player; "collect_cube" climbs in pitch when repeated.
#pragma once

#include "core/Singleton.h"
#include "engine/audio/AudioClip.h"
#include "engine/base/Event.h"

#include <map>
#include <string>
#include <vector>

class AudioSource;

struct Sounds {
    std::string name;
    float volume = 1;
    AudioClipPtr clip;
    float pitch = 1;
    AudioSource* audio = nullptr;
};

class SoundManagerByString : public Singleton<SoundManagerByString> {
public:
    /// Plays the named sound; an unknown name is ignored.
    void Play(const std::string& name);
    /// Sets the named sound's pitch and plays it.
    void sPlay(const std::string& name, float pitch);
    void stop(const std::string& name);

    /// Filled from assets/gameplay/named_sounds.json when left empty.
    std::vector<Sounds> sounds;
    const Sounds* Find(const std::string& name) const;

    float timer = 0;
    bool still_pitch = false;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    void ApplySound(bool on);
    std::map<std::string, Sounds*> dictSounds;
    ConnectionList listeners_;
};
