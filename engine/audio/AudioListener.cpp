// Listener volume forwarding to the module.
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"

// Forwards the global volume to the audio module: writing creates the module when an engine
// exists, reading does not and falls back to 1.
void AudioListener::SetVolume(float volume) {
    if (AudioSystem* system = AudioSystem::Get()) system->masterVolume = volume;
}

float AudioListener::volume() {
    const AudioSystem* system = AudioSystem::Find();
    return system ? system->masterVolume : 1.0f;
}
