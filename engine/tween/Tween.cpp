// Tween and sequence handles: each call resolves the handle and forwards to the manager.
#include "engine/tween/Tween.h"

#include "engine/base/Log.h"
#include "engine/tween/TweenManager.h"

#include <algorithm>

namespace {

/// The tween when it runs on its own; a tween inside a sequence gets a warning and null.
TweenCore* Own(TweenCore* c, const char* what) {
    // A null tween passes through without a warning, so setters on an ended handle are silent.
    // Only a tween with a parent is refused, because its sequence governs its timing.
    if (c && c->parent) {
        Debug::LogWarning("{} on a tween inside a sequence is ignored; set it on the sequence", what);
        return nullptr;
    }
    return c;
}

float NonNegative(float seconds, const char* what) {
    // Written as a >= test so that NaN fails it too: both -0.5 and NaN give a warning and become
    // 0.
    if (seconds >= 0.0f) return seconds;
    Debug::LogWarning("{} of {} s is not a length of time; using 0", what, seconds);
    return 0.0f;
}

bool Playing(const TweenCore* c) {
    // Climbs from the tween through each enclosing sequence, so one paused sequence at the top
    // stops everything nested in it. A null argument would give true, so callers test for null
    // first.
    for (; c; c = c->parent)
        if (c->paused || c->finished || c->killed) return false;
    return true;
}

}  // namespace

// Looks the tween up afresh on each call, so the pointer is meant for immediate use and not for
// keeping. A non-null result also proves that the manager exists, which is why the methods below
// use Find() without testing it.
TweenCore* Tween::core() const {
    // Generation 0 marks a handle that refers to no tween, so the manager need not be asked.
    if (generation_ == 0) return nullptr;
    TweenManager* m = TweenManager::Find();
    return m ? m->Resolve(manager_, slot_, generation_) : nullptr;
}

Tween& Tween::SetEase(Ease ease) {
    if (TweenCore* c = Own(core(), "SetEase")) c->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (TweenCore* c = Own(core(), "SetDelay")) c->delay = NonNegative(seconds, "A delay");
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    if (TweenCore* c = Own(core(), "SetLoops")) {
        // Any negative count is stored as -1, for no fixed end, and 0 is raised to 1. So -3 gives
        // -1, 0 gives 1 and 4 stays 4.
        c->loops = count < 0 ? -1 : std::max(1, count);
        c->loopType = type;
    }
    return *this;
}

Tween& Tween::SetUnscaled(bool on) {
    if (TweenCore* c = Own(core(), "SetUnscaled")) c->unscaled = on;
    return *this;
}

Tween& Tween::SetRelative(bool on) {
    // Goes through the manager, unlike the neighbouring setters, which write a field of the tween
    // directly.
    if (TweenCore* c = Own(core(), "SetRelative")) TweenManager::Find()->SetRelative(*c, on);
    return *this;
}

Tween& Tween::SetTarget(Object* target) {
    // Allowed inside a sequence too, since a target decides who can find the tween, not when it
    // runs.
    if (TweenCore* c = core()) {
        c->target = Ref<Object>(target);
        // Kept beside the reference so that a target that has since been destroyed can be told
        // from no target at all.
        c->hasTarget = target != nullptr;
    }
    return *this;
}

Tween& Tween::SetKeepAfterComplete(bool on) {
    if (TweenCore* c = Own(core(), "SetKeepAfterComplete")) {
        c->keepAfterComplete = on;
        // A finished tween exists only because of this flag. Clearing the flag removes it now,
        // with false because it has already completed.
        if (!on && c->finished) TweenManager::Find()->Kill(*c, false);
    }
    return *this;
}

Tween& Tween::OnStart(std::function<void()> fn) {
    // Replaces any earlier callback and does not add to it; the same holds for the other three.
    // All four are accepted on tweens inside sequences.
    if (TweenCore* c = core()) c->onStart = std::move(fn);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (TweenCore* c = core()) c->onUpdate = std::move(fn);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    if (TweenCore* c = core()) c->onComplete = std::move(fn);
    return *this;
}

Tween& Tween::OnKill(std::function<void()> fn) {
    if (TweenCore* c = core()) c->onKill = std::move(fn);
    return *this;
}

void Tween::Kill(bool complete) {
    if (TweenCore* c = core()) TweenManager::Find()->Kill(*c, complete);
}

void Tween::Complete() {
    if (TweenCore* c = core()) TweenManager::Find()->Complete(*c);
}

void Tween::Pause() {
    // Sets the tween's own flag only. For a sequence that is enough, because Playing checks the
    // parents of each child.
    if (TweenCore* c = Own(core(), "Pause")) c->paused = true;
}

void Tween::Play() {
    if (TweenCore* c = Own(core(), "Play")) c->paused = false;
}

void Tween::Restart() {
    if (TweenCore* c = core()) TweenManager::Find()->Restart(*c);
}

bool Tween::IsActive() const {
    // True for as long as the handle resolves, so a paused tween, or a finished one that is kept,
    // still counts as active.
    return core() != nullptr;
}

bool Tween::IsPlaying() const {
    const TweenCore* c = core();
    if (!c || !Playing(c)) return false;
    // A child needs more than a running sequence: its own turn must have come and not be over.
    // With the sequence at 1 s, a child placed at 3 s is not playing yet.
    return !c->parent || (c->begun && !c->completed);
}

float Tween::elapsed() const {
    const TweenCore* c = core();
    if (!c) return 0.0f;
    // The position includes the delay. At position 0.3 with a delay of 0.5 the difference is -0.2,
    // which is reported as 0.
    double active = std::max(0.0, c->pos - c->delay);
    // Only a finite loop count has an end to stop at. With a play length of 2, a position of 2.7
    // and a delay of 0.5 give 2.2, reported as 2; an endless tween keeps counting.
    if (c->loops > 0) active = std::min(active, TweenManager::PlayLength(*c));
    return static_cast<float>(active);
}

float Tween::duration() const {
    const TweenCore* c = core();
    return c ? static_cast<float>(TweenManager::OneLength(*c)) : 0.0f;
}

float Tween::delay() const {
    const TweenCore* c = core();
    return c ? static_cast<float>(c->delay) : 0.0f;
}

// ---- sequences ----------------------------------------------------------------------------------

namespace {

/// The sequence's state, or null (with a warning) when its handle is inert.
TweenCore* SequenceCore(TweenCore* seq, const char* what) {
    if (!seq) Debug::LogWarning("{} on a sequence that has ended; ignored", what);
    return seq;
}

/// The tween to put in a sequence, or null (with a warning) when its handle is inert.
TweenCore* ChildCore(TweenCore* child, const char* what) {
    if (!child) Debug::LogWarning("{} of a tween that has ended; ignored", what);
    return child;
}

}  // namespace

Sequence& Sequence::Append(Tween t) {
    TweenCore* seq = SequenceCore(core(), "Append");
    // Both handles are resolved before either is tested, so if both have ended, both warnings
    // appear.
    TweenCore* child = ChildCore(t.core(), "Append");
    // The timeline length is read at the moment of the call, so the order of Append calls sets the
    // order of play. The empty braces mean no callback.
    if (seq && child) TweenManager::Find()->Add(*seq, seq->timelineLength, child, {}, false);
    return *this;
}

Sequence& Sequence::Join(Tween t) {
    TweenCore* seq = SequenceCore(core(), "Join");
    TweenCore* child = ChildCore(t.core(), "Join");
    // The only call to Add here that passes true, which marks a join; the 0 is therefore not a
    // start time chosen by the caller.
    if (seq && child) TweenManager::Find()->Add(*seq, 0, child, {}, true);
    return *this;
}

Sequence& Sequence::Insert(float seconds, Tween t) {
    TweenCore* seq = SequenceCore(core(), "Insert");
    TweenCore* child = ChildCore(t.core(), "Insert");
    if (seq && child) TweenManager::Find()->Add(*seq, seconds, child, {}, false);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (TweenCore* seq = SequenceCore(core(), "AppendInterval"))
        TweenManager::Find()->AddInterval(*seq, seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (TweenCore* seq = SequenceCore(core(), "PrependInterval")) TweenManager::Find()->Shift(*seq, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    if (TweenCore* seq = SequenceCore(core(), "AppendCallback"))
        TweenManager::Find()->Add(*seq, seq->timelineLength, nullptr, std::move(fn), false);
    return *this;
}

Sequence& Sequence::InsertCallback(float seconds, std::function<void()> fn) {
    if (TweenCore* seq = SequenceCore(core(), "InsertCallback"))
        TweenManager::Find()->Add(*seq, seconds, nullptr, std::move(fn), false);
    return *this;
}
