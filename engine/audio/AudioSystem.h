// The sound module: owns the mixer and the device, keeps the game thread's view of every voice.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/base/RecentRing.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class AudioSource;

/// One play as the silent device saw it.
struct PlayedSound {
    std::string clip;
    /// Name of the object whose player played it, and that player's instance id.
    std::string source;
    int sourceId = 0;
    /// The player's volume times the one-shot's scale, before the master volume.
    float volume = 1;
    float pitch = 1;
    bool muted = false;
    bool oneShot = false;
    bool loop = false;
    /// Game time (seconds) and frame of the call.
    double time = 0;
    int64_t frame = 0;
};

/// Main-thread object; only the mixer inside is shared with the device thread.
class AudioSystem : public EngineModule {
public:
    /// The module of the current engine, added on first use; null when no engine exists.
    static AudioSystem* Get();
    /// The module when it exists, without creating one.
    static AudioSystem* Find();

    /// Opens the SDL device when the engine has a window, else (or when SDL audio fails, with a
    /// warning) the silent device.
    AudioSystem();
    ~AudioSystem() override;
    void Run(EnginePhase phase) override;

    /// Linear gain over everything, in [0, 1]; applied each frame.
    float masterVolume = 1.0f;

    bool silent() const { return device_->silent(); }
    /// Why the sound device did not open; empty when it opened or none was asked for (headless runs).
    const std::string& deviceError() const { return deviceError_; }
    /// The last kMaxPlayedRecords plays on the silent device (the windowed device keeps no record),
    /// oldest first.
    const RecentRing<PlayedSound>& played() const { return played_; }
    void ClearPlayed() { played_.clear(); }
    /// How many recorded plays used the clip of that name.
    int CountPlayed(std::string_view clip) const;
    /// Voices started and not yet finished (stopped ones count until their fade-out ends).
    int activeVoiceCount() const;
    /// Largest absolute output sample of the last frame's mix (silent device), for level checks.
    float outputPeak() const { return device_->lastPeak(); }

    /// Made when the silent device opens (about 100 bytes a record), so recording never allocates.
    static constexpr size_t kMaxPlayedRecords = 1 << 13;

    // The transport AudioSource drives. A voice is one clip playing on one player.
    struct VoiceId {
        int slot = -1;
        uint32_t generation = 0;
        explicit operator bool() const { return slot >= 0; }
    };
    /// Starts `clip` on `source` from `startSeconds` into the clip; an empty id when every voice is busy.
    VoiceId StartVoice(AudioSource& source, const AudioClipPtr& clip, float volumeScale, bool oneShot,
                       float startSeconds);
    void StopVoice(VoiceId id);
    /// Stops every voice of the player, one-shots included.
    void StopVoices(const AudioSource& source);
    /// Sends the player's volume, pitch, mute, loop and pause to its voices now (else next frame).
    void SyncVoices(const AudioSource& source);
    /// Started, not stopped and not at its end.
    bool IsVoiceAlive(VoiceId id) const;
    /// Some voice of the player is alive.
    bool HasLiveVoice(const AudioSource& source) const;
    /// Seconds into its clip; negative when the voice is not alive.
    float VoiceTime(VoiceId id) const;
    void SeekVoice(VoiceId id, float seconds);

private:
    struct VoiceRecord {
        uint32_t generation = 0;  // 0: free
        AudioClipPtr clip;        // keeps the samples alive until the mixer reports the voice finished
        Ref<AudioSource> owner;
        int ownerId = 0;
        bool oneShot = false;
        bool stopped = false;
        float volumeScale = 1;
        // Values last sent to the mixer.
        float gain = 1;
        float rate = 1;
        bool loop = false;
        bool paused = false;
        // Position the mixer takes on once it has applied command `pendingSequence`, in clip samples.
        uint64_t pendingSequence = 0;
        double pendingPosition = 0;
    };

    void Send(MixerCommand command);
    void FlushOverflow();
    void Reclaim();
    void Sync(VoiceRecord& record, int slot);
    void Record(const AudioSource& source, const AudioClip& clip, float volume, bool oneShot, bool loop);
    bool Alive(const VoiceRecord& r, int slot) const;
    /// The player's values as the mixer takes them: finite and in range.
    static float VolumeOf(const AudioSource& source);
    static float PitchOf(const AudioSource& source);
    float GainOf(const AudioSource& source, float volumeScale) const;
    float RateOf(const AudioSource& source, const AudioClip& clip) const;

    std::unique_ptr<AudioMixer> mixer_;
    std::unique_ptr<AudioDevice> device_;  // declared after the mixer: it goes first
    std::array<VoiceRecord, AudioMixer::kVoices> voices_;
    std::vector<MixerCommand> overflow_;  // commands waiting for room in the mixer's queue, in order
    uint64_t nextSequence_ = 0;
    uint32_t nextGeneration_ = 0;
    bool warnedBusy_ = false;
    std::string deviceError_;
    RecentRing<PlayedSound> played_;
};
