// Plays the game's effects and music by category, gated by the player's sound and music switches.
#pragma once

#include "core/Singleton.h"
#include "engine/base/Event.h"
#include "gameplay/CategorySound.h"
#include "gameplay/SoundData.h"

#include <map>

class AudioSource;
class Scene;

class SoundManager : public Singleton<SoundManager> {
public:
    /// Plays the category's clip once (overlapping) on the first effect player for id 0, else the second.
    void PlaySoundFX(CategorySound categorySound, int id = 0);
    /// Starts the track from the beginning; it is muted while sound or music is switched off.
    void PlayMusicMX(CategorySound categoryMusic);
    void StopMusic();
    /// Stops both effect players.
    void StopFX();
    void PauseMusic();
    void UnPauseMusic();
    void SetVolumnSound(int vol);
    void SetVolumnMusic(int vol);

    AudioSource* sourceFX() const { return _sourceFX; }
    AudioSource* sourceMX() const { return _sourceMX; }

    SoundData _soundData;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void ApplySwitches();
    /// Makes the clips of the categories the scene can play (gameplay/scene_sounds.json) now, while it loads.
    void PrepareScene(const Scene& scene);
    /// The category's clip, fetched from the clip library on its first play; null when it has none.
    AudioClipPtr ClipFor(CategorySound category);
    AudioSource* MakePlayer(const char* name, bool loop);

    AudioSource* _sourceFX = nullptr;
    AudioSource* _sourceFX_2 = nullptr;
    AudioSource* _sourceMX = nullptr;
    std::map<CategorySound, SoundObject> _mapper;
    ConnectionList listeners_;
};
