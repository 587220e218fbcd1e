// A player on an object: one clip with play, pause and stop, plus overlapping one-shots.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Component.h"

class AudioSource : public Component {
public:
    AudioClipPtr clip;
    /// Linear gain in [0, 1] (values outside are clamped when played).
    float volume = 1.0f;
    /// Playback rate: 2 is an octave up and twice as fast; clamped to [0, 3].
    float pitch = 1.0f;
    bool loop = false;
    /// A muted player still plays (and moves on in time), silently.
    bool mute = false;
    /// Plays the clip each time the player becomes active and enabled.
    bool playOnAwake = false;

    /// Plays `clip` from the start (or from the time set while stopped); one-shots go on. Nothing happens
    /// on an inactive object or a disabled player.
    void Play();
    /// Plays `oneShot` once over whatever else this player is playing, at volume times `volumeScale`.
    void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1.0f);
    /// Stops the clip and every one-shot of this player.
    void Stop();
    /// Holds everything this player plays where it is.
    void Pause();
    void UnPause();

    /// True while the clip or a one-shot plays and the player is not paused.
    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    /// Seconds into the clip; while stopped, where the next Play starts.
    float time() const;
    /// Moves the playing clip, or sets where the next Play starts (used once, then back to 0).
    void SetTime(float seconds);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    AudioSystem* System() const;
    AudioSystem::VoiceId main_;
    float startTime_ = 0;
    bool paused_ = false;
    mutable bool usedSystem_ = false;  // never wake the module just to stop nothing
};
