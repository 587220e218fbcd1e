// Player transport on top of the module's voices.
#include "engine/audio/AudioSource.h"

#include "engine/base/Log.h"

#include <algorithm>

// Turns play, pause, stop and seek calls into voice requests on the audio module. Only the main
// clip's voice is remembered by id; one-shots are reached through their owner, so stopping or
// pausing covers both. Calls that start sound go through System(), which may create the module and
// notes that it was used, while the others merely look it up. Pause state lives here and is read
// back by the module when it syncs.
AudioSystem* AudioSource::System() const {
    usedSystem_ = true;
    return AudioSystem::Get();
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) return;
    if (!clip) {
        Debug::LogWarning("The audio player on '{}' has no clip to play", name());
        return;
    }
    AudioSystem* system = System();
    if (!system) return;
    // The old voice fades out in its own slot while the new one starts in another, so a restart
    // overlaps briefly.
    if (main_) system->StopVoice(main_);
    paused_ = false;
    const float start = startTime_;
    startTime_ = 0;
    main_ = system->StartVoice(*this, clip, 1.0f, false, start);
    system->SyncVoices(*this);  // one-shots held by a pause go on with the new clip
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
    if (!isActiveAndEnabled()) return;
    if (!oneShot) {
        Debug::LogWarning("The audio player on '{}' was asked to play a missing one-shot clip", name());
        return;
    }
    if (AudioSystem* system = System()) system->StartVoice(*this, oneShot, volumeScale, true, 0.0f);
}

void AudioSource::Stop() {
    paused_ = false;
    startTime_ = 0;
    main_ = {};
    if (!usedSystem_) return;
    if (AudioSystem* system = AudioSystem::Find()) system->StopVoices(*this);
}

void AudioSource::Pause() {
    if (paused_) return;
    // Set before syncing, because SyncVoices reads isPaused() to decide what to send.
    paused_ = true;
    if (!usedSystem_) return;
    if (AudioSystem* system = AudioSystem::Find()) system->SyncVoices(*this);
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    if (!usedSystem_) return;
    if (AudioSystem* system = AudioSystem::Find()) system->SyncVoices(*this);
}

bool AudioSource::isPlaying() const {
    if (paused_ || !usedSystem_) return false;
    const AudioSystem* system = AudioSystem::Find();
    return system && system->HasLiveVoice(*this);
}

float AudioSource::time() const {
    if (usedSystem_ && main_)
        if (const AudioSystem* system = AudioSystem::Find()) {
            const float t = system->VoiceTime(main_);
            // A negative time means the voice has ended or was stopped, so the answer falls back
            // to the next start position.
            if (t >= 0) return t;
        }
    return startTime_;
}

void AudioSource::SetTime(float seconds) {
    seconds = std::max(0.0f, seconds);
    if (usedSystem_ && main_)
        if (AudioSystem* system = AudioSystem::Find(); system && system->IsVoiceAlive(main_)) {
            system->SeekVoice(main_, seconds);
            return;
        }
    // With no live voice the time is kept for the next Play, which consumes it.
    startTime_ = seconds;
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}
