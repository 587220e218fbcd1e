// Voice bookkeeping on the game thread: slots, clip lifetimes, parameter syncing and the play record.
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kMaxPitch = 3.0f;
// One-shots may be boosted past full volume: a player at volume 1 with a scale of 4 sends the
// mixer a gain of 4, and the mixer's limiter holds the resulting sum down.
constexpr float kMaxVolumeScale = 4.0f;
/// Commands a frame may normally send; the overflow list grows past it only in a burst.
constexpr size_t kOverflowReserve = 256;
/// Wall seconds a frame may spend synthesising queued clips when there are no synthesis threads: the
/// loading screen keeps drawing while the clips are made behind it.
constexpr double kSynthesisSecondsPerFrame = 0.008;
}  // namespace

// Creates the module on demand, and with it the mixer and device, so callers that only want to
// stop sounds should use Find instead.
AudioSystem* AudioSystem::Get() {
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    if (auto* existing = engine->GetModule<AudioSystem>()) return existing;
    return engine->AddModule(std::make_unique<AudioSystem>());
}

AudioSystem* AudioSystem::Find() {
    Engine* engine = Engine::Current();
    return engine ? engine->GetModule<AudioSystem>() : nullptr;
}

// The mixer must exist before the device, which is handed a reference to it and may start
// rendering from its own thread before Open returns.
AudioSystem::AudioSystem() : mixer_(std::make_unique<AudioMixer>(AudioClip::kDefaultFrequency)) {
    overflow_.reserve(kOverflowReserve);
    if (!Application::isHeadless) {
        std::string error;
        device_ = SdlAudioDevice::Open(*mixer_, &error);
        if (!device_) {
            Debug::LogWarning("Sound is off: the audio device did not open ({})", error);
            // An empty deviceError_ means that nothing failed, so a failure without a message
            // still needs some text here.
            deviceError_ = error.empty() ? "no reason given" : error;
        }
    }
    if (!device_) device_ = std::make_unique<SilentAudioDevice>(*mixer_);
    if (device_->silent()) played_.Reserve(kMaxPlayedRecords);
}

// Members are destroyed in reverse order, which would release voices_ and their clips before
// device_. The explicit reset ends the callback while the samples it reads are still held.
AudioSystem::~AudioSystem() {
    device_.reset();  // the device thread stops before the mixer and the clips go
}

// The order matters: Sync queues this frame's parameter changes, the flush hands over what was
// waiting, Pump lets the device act on it, and Reclaim then frees voices that have finished by
// that point.
void AudioSystem::Run(EnginePhase phase) {
    if (phase != EnginePhase::Input) return;
    if (!AudioClipLibrary::threaded()) AudioClipLibrary::PreloadStep(kSynthesisSecondsPerFrame);
    mixer_->SetMasterGain(std::isfinite(masterVolume) ? std::clamp(masterVolume, 0.0f, 1.0f) : 1.0f);
    for (int slot = 0; slot < AudioMixer::kVoices; ++slot)
        if (voices_[static_cast<size_t>(slot)].generation != 0)
            Sync(voices_[static_cast<size_t>(slot)], slot);
    FlushOverflow();
    if (device_->silent()) {
        // Nothing waits on a speaker here, so a burst larger than the queue is applied right away.
        while (!overflow_.empty()) {
            // Rendering zero frames applies the queued commands without moving any voice, which
            // makes room for the next flush. Only the silent device allows this, because there the
            // game thread is the mixer's consumer.
            mixer_->Render(nullptr, 0);
            FlushOverflow();
        }
    }
    device_->Pump(Time::unscaledDeltaTime);
    Reclaim();
}

// ---- voices ----------------------------------------------------------------------------------------

AudioSystem::VoiceId AudioSystem::StartVoice(AudioSource& source, const AudioClipPtr& clip, float volumeScale,
                                             bool oneShot, float startSeconds) {
    if (!clip) return {};
    // Voices may have finished since the last Run, so their slots are freed before the search for
    // an empty one.
    Reclaim();
    int slot = -1;
    for (int i = 0; i < AudioMixer::kVoices && slot < 0; ++i)
        if (voices_[static_cast<size_t>(i)].generation == 0) slot = i;
    if (slot < 0) {
        // Warns once per busy spell; Reclaim rearms the warning when it frees a slot.
        if (!warnedBusy_)
            Debug::LogWarning("All {} sound voices are busy; '{}' is not played", AudioMixer::kVoices,
                              clip->name());
        warnedBusy_ = true;
        return {};
    }
    // Generation 0 marks a free record, so the counter skips it when it wraps.
    if (++nextGeneration_ == 0) ++nextGeneration_;
    volumeScale = std::isfinite(volumeScale) ? std::clamp(volumeScale, 0.0f, kMaxVolumeScale) : 1.0f;

    VoiceRecord& r = voices_[static_cast<size_t>(slot)];
    r = VoiceRecord{};
    r.generation = nextGeneration_;
    r.clip = clip;
    r.owner = &source;
    r.ownerId = source.GetInstanceID();
    r.oneShot = oneShot;
    r.volumeScale = volumeScale;
    r.gain = GainOf(source, volumeScale);
    r.rate = RateOf(source, *clip);
    r.loop = !oneShot && source.loop;
    r.paused = source.isPaused();

    MixerCommand c;
    c.kind = MixerCommand::Kind::Start;
    c.slot = static_cast<uint16_t>(slot);
    c.generation = r.generation;
    c.samples = clip->samples().data();
    c.sampleCount = clip->samplesCount();
    // Seconds become clip samples: 0.5 s of a 44100 Hz clip is 22050. A negative start becomes 0.
    c.position = std::max(0.0, static_cast<double>(startSeconds) * clip->frequency());
    c.gain = r.gain;
    c.rate = r.rate;
    c.loop = r.loop;
    c.paused = r.paused;
    Send(c);
    // Send has just advanced nextSequence_, so this is the number of the Start command itself.
    // VoiceTime uses pendingPosition until the mixer has reached it.
    r.pendingSequence = nextSequence_;
    r.pendingPosition = std::min(c.position, static_cast<double>(clip->samplesCount()));

    if (device_->silent()) Record(source, *clip, VolumeOf(source) * volumeScale, oneShot, r.loop);
    return {slot, r.generation};
}

// Only marks the record and asks the mixer to stop. The record keeps its clip, because the mixer
// still reads samples during the fade-out, until Reclaim sees the generation finished. Stale ids
// and repeated stops do nothing.
void AudioSystem::StopVoice(VoiceId id) {
    if (!id) return;
    VoiceRecord& r = voices_[static_cast<size_t>(id.slot)];
    if (r.generation != id.generation || r.stopped) return;
    r.stopped = true;
    MixerCommand c;
    c.kind = MixerCommand::Kind::Stop;
    c.slot = static_cast<uint16_t>(id.slot);
    c.generation = id.generation;
    Send(c);
}

void AudioSystem::StopVoices(const AudioSource& source) {
    const int id = source.GetInstanceID();
    for (int slot = 0; slot < AudioMixer::kVoices; ++slot) {
        const VoiceRecord& r = voices_[static_cast<size_t>(slot)];
        if (r.generation != 0 && r.ownerId == id) StopVoice({slot, r.generation});
    }
}

void AudioSystem::SyncVoices(const AudioSource& source) {
    const int id = source.GetInstanceID();
    for (int slot = 0; slot < AudioMixer::kVoices; ++slot) {
        VoiceRecord& r = voices_[static_cast<size_t>(slot)];
        if (r.generation != 0 && r.ownerId == id) Sync(r, slot);
    }
}

// Compares for equality because the mixer may still show the generation of an earlier voice in
// this slot, which says nothing about the current one.
bool AudioSystem::Alive(const VoiceRecord& r, int slot) const {
    return r.generation != 0 && !r.stopped && mixer_->finishedGeneration(slot) != r.generation;
}

bool AudioSystem::IsVoiceAlive(VoiceId id) const {
    // An empty id has slot -1 and must be turned away before it is used as an index.
    if (!id) return false;
    const VoiceRecord& r = voices_[static_cast<size_t>(id.slot)];
    return r.generation == id.generation && Alive(r, id.slot);
}

bool AudioSystem::HasLiveVoice(const AudioSource& source) const {
    const int id = source.GetInstanceID();
    for (int slot = 0; slot < AudioMixer::kVoices; ++slot) {
        const VoiceRecord& r = voices_[static_cast<size_t>(slot)];
        if (r.ownerId == id && Alive(r, slot)) return true;
    }
    return false;
}

float AudioSystem::VoiceTime(VoiceId id) const {
    if (!IsVoiceAlive(id)) return -1.0f;
    const VoiceRecord& r = voices_[static_cast<size_t>(id.slot)];
    // Until the mixer has taken the start or seek, its published position belongs to the past.
    const double samples =
        mixer_->appliedSequence() >= r.pendingSequence ? mixer_->position(id.slot) : r.pendingPosition;
    return static_cast<float>(samples / r.clip->frequency());
}

void AudioSystem::SeekVoice(VoiceId id, float seconds) {
    if (!IsVoiceAlive(id)) return;
    VoiceRecord& r = voices_[static_cast<size_t>(id.slot)];
    MixerCommand c;
    c.kind = MixerCommand::Kind::Seek;
    c.slot = static_cast<uint16_t>(id.slot);
    c.generation = id.generation;
    c.position = std::max(0.0, static_cast<double>(seconds) * r.clip->frequency());
    Send(c);
    r.pendingSequence = nextSequence_;
    const double count = r.clip->samplesCount();
    // Predicts where the mixer will land. In a clip of 88200 samples, a seek to 220500 wraps to
    // 44100 when looping and stops at 88200 otherwise. An empty clip skips fmod, which would give
    // NaN for a zero length.
    r.pendingPosition = r.loop && count > 0 ? std::fmod(c.position, count) : std::min(c.position, count);
}

int AudioSystem::activeVoiceCount() const {
    int n = 0;
    for (int slot = 0; slot < AudioMixer::kVoices; ++slot) {
        const VoiceRecord& r = voices_[static_cast<size_t>(slot)];
        if (r.generation != 0 && mixer_->finishedGeneration(slot) != r.generation) ++n;
    }
    return n;
}

int AudioSystem::CountPlayed(std::string_view clip) const {
    return static_cast<int>(
        std::count_if(played_.begin(), played_.end(), [&](const PlayedSound& p) { return p.clip == clip; }));
}

// ---- internals -------------------------------------------------------------------------------------

float AudioSystem::VolumeOf(const AudioSource& source) {
    // Clamping lets NaN through, so non-finite volumes are caught first and become silence.
    return std::isfinite(source.volume) ? std::clamp(source.volume, 0.0f, 1.0f) : 0.0f;
}

float AudioSystem::PitchOf(const AudioSource& source) {
    return std::isfinite(source.pitch) ? std::clamp(source.pitch, 0.0f, kMaxPitch) : 1.0f;
}

float AudioSystem::GainOf(const AudioSource& source, float volumeScale) const {
    // Muting sends zero gain rather than a pause, so the voice keeps moving through its clip.
    return source.mute ? 0.0f : VolumeOf(source) * volumeScale;
}

float AudioSystem::RateOf(const AudioSource& source, const AudioClip& clip) const {
    // At pitch 2, a 22050 Hz clip on a 44100 Hz output gives a rate of 1: one clip sample for each
    // output sample.
    return PitchOf(source) * static_cast<float>(clip.frequency()) / static_cast<float>(mixer_->outputRate());
}

void AudioSystem::Sync(VoiceRecord& r, int slot) {
    if (r.stopped) return;
    AudioSource* source = r.owner.get();
    if (!source) {
        // Players stop their voices when they go; this only catches a player destroyed without a callback.
        StopVoice({slot, r.generation});
        return;
    }
    const float gain = GainOf(*source, r.volumeScale);
    const float rate = RateOf(*source, *r.clip);
    const bool loop = !r.oneShot && source->loop;
    const bool paused = source->isPaused();
    // Exact comparison is enough, as unchanged inputs give identical results, and it keeps idle
    // voices from filling the queue. It relies on finite values: a NaN never equals itself and
    // would send an Update every frame.
    if (gain == r.gain && rate == r.rate && loop == r.loop && paused == r.paused) return;
    r.gain = gain;
    r.rate = rate;
    r.loop = loop;
    r.paused = paused;
    MixerCommand c;
    c.kind = MixerCommand::Kind::Update;
    c.slot = static_cast<uint16_t>(slot);
    c.generation = r.generation;
    c.gain = gain;
    c.rate = rate;
    c.loop = loop;
    c.paused = paused;
    Send(c);
}

void AudioSystem::Send(MixerCommand command) {
    command.sequence = ++nextSequence_;
    // Once anything waits in the overflow, later commands must join it even if the queue has room.
    // Overtaking would break the order of commands and let appliedSequence pass one that has not
    // been applied.
    if (!overflow_.empty() || !mixer_->Push(command)) overflow_.push_back(command);
}

void AudioSystem::FlushOverflow() {
    size_t sent = 0;
    // Stops at the first refused command, which stays at the front for the next flush.
    while (sent < overflow_.size() && mixer_->Push(overflow_[sent]))
        ++sent;
    overflow_.erase(overflow_.begin(), overflow_.begin() + static_cast<std::ptrdiff_t>(sent));
}

void AudioSystem::Reclaim() {
    for (int slot = 0; slot < AudioMixer::kVoices; ++slot) {
        VoiceRecord& r = voices_[static_cast<size_t>(slot)];
        if (r.generation == 0 || mixer_->finishedGeneration(slot) != r.generation) continue;
        // Drops the clip reference here on the game thread, only after the mixer has reported this
        // generation finished and no longer needs the samples.
        r = VoiceRecord{};
        warnedBusy_ = false;
    }
}

void AudioSystem::Record(const AudioSource& source, const AudioClip& clip, float volume, bool oneShot,
                         bool loop) {
    // Every field is assigned, and source is cleared when there is no owner, so nothing from an
    // earlier play can linger in the entry.
    PlayedSound& p = played_.Push();
    p.clip = clip.name();
    if (GameObject* owner = source.gameObject())
        p.source = owner->name;
    else
        p.source.clear();
    p.sourceId = source.GetInstanceID();
    p.volume = volume;
    p.pitch = PitchOf(source);
    p.muted = source.mute;
    p.oneShot = oneShot;
    p.loop = loop;
    p.time = Time::time;
    p.frame = Time::frameCount;
}
