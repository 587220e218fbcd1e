// Sound on switch-on.
#include "gameplay/PlaySoundFX.h"

#include "core/DataManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

// Schedules one delayed play each time the component is enabled and cancels it on disable.
void PlaySoundFX::Awake() {
    if (!_audioSource) _audioSource = GetComponent<AudioSource>();
}

void PlaySoundFX::OnEnable() {
    pending_ = Invoke(
        [this] {
            // Read when the delay ends, so a switch changed meanwhile counts.
            DataManager* dm = DataManager::I();
            if (_audioSource && dm && dm->GameData.IsSound) _audioSource->Play();
        },
        _delayTime);
}

void PlaySoundFX::OnDisable() {
    CancelInvoke(pending_);
}
