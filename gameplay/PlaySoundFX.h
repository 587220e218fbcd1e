// Sounds its own player shortly after its object is switched on.
#pragma once

#include "engine/core/Component.h"

class AudioSource;

class PlaySoundFX : public Component {
public:
    AudioSource* _audioSource = nullptr;
    /// Seconds between switching on and the sound.
    float _delayTime = 0;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    InvokeHandle pending_;
};
