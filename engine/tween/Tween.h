// Checked handles to running tweens and sequences, with the chained settings and callbacks.
#pragma once

#include "engine/tween/Ease.h"

#include <cstdint>
#include <functional>

class Object;
struct TweenCore;

enum class LoopType {
    Restart,      // every play runs start to end
    Yoyo,         // plays alternate start→end and end→start; an even count ends at the start
    Incremental,  // every play continues from where the last ended, by the same change
};

/// A handle to a tween. Copies refer to the same tween. Once the tween has ended (completed or killed)
/// or its engine is gone, the handle is inert: setters do nothing and queries answer false / 0.
/// Settings are read every frame, so they may be changed while the tween runs. A tween inside a
/// sequence is driven by the sequence: its settings, Pause, Play, Complete and Restart are refused with
/// a warning, while its callbacks, SetTarget and Kill still work (Kill(true) kills it without completing).
class Tween {
public:
    Tween() = default;

    /// Default OutQuad.
    Tween& SetEase(Ease ease);
    /// Seconds before the tween starts: its start value is read, and OnStart fires, when it ends.
    Tween& SetDelay(float seconds);
    /// Number of plays (1 = once, -1 = for ever; 0 counts as 1).
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    /// Real-time update: unaffected by the time scale, goes on while it is 0.
    Tween& SetUnscaled(bool on = true);
    /// The end value becomes an offset from the start value: moves, scales, rotations to a target
    /// (applied in the object's own axes), linear Euler z, jumps, paths, value and setter tweens.
    /// A warning for the others (turns by an angle, look-ats, punches, shakes, timers).
    Tween& SetRelative(bool on = true);
    /// The object the tween belongs to: killing by target finds it, and once the object is destroyed
    /// the tween stops without a callback. Transform tweens default to their transform.
    Tween& SetTarget(Object* target);
    /// Keeps the tween after it completes (paused at its end) so that Restart can replay it.
    Tween& SetKeepAfterComplete(bool on = true);

    /// When the delay ends, before the first write.
    Tween& OnStart(std::function<void()> fn);
    /// After every write, including the last.
    Tween& OnUpdate(std::function<void()> fn);
    /// Once the last play reaches its end; never for a tween that loops for ever or is killed.
    Tween& OnComplete(std::function<void()> fn);
    /// When the tween ends for any reason but its target being destroyed: after OnComplete, or on Kill.
    Tween& OnKill(std::function<void()> fn);

    /// Stops the tween where it is: no end value and no OnComplete unless `complete`.
    void Kill(bool complete = false);
    /// Jumps to the end value and fires OnComplete (a tween looping for ever ends its current play).
    void Complete();
    void Pause();
    void Play();
    /// Back to the start value and the delay, playing; for tweens kept after completion too.
    void Restart();

    /// Not yet killed or completed (a kept tween stays active at its end).
    bool IsActive() const;
    /// Active, not paused and not finished.
    bool IsPlaying() const;
    /// Seconds played since the delay ended, every loop included.
    float elapsed() const;
    /// Seconds of one play.
    float duration() const;
    /// Seconds of the delay.
    float delay() const;

    explicit operator bool() const { return IsActive(); }
    bool operator==(const Tween& o) const = default;

protected:
    friend class TweenManager;
    friend class Sequence;
    Tween(uint32_t manager, uint32_t slot, uint32_t generation)
        : manager_(manager), slot_(slot), generation_(generation) {}
    TweenCore* core() const;

    uint32_t manager_ = 0;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

/// A timeline of tweens, intervals and callbacks that plays, loops and dies as one tween. It owns the
/// tweens put in it: killing it kills them, and they no longer run on their own. Build it before its
/// first tween pass (a started sequence refuses changes); only tweens that have not run yet go in.
/// Its clock (scaled or unscaled) drives everything in it, and its ease (Linear unless set) bends the
/// whole timeline. Callbacks fire when playing forwards, once per play; incremental loops play as
/// restart. A 0 s tween has written its end value when made, before it goes into a sequence.
class Sequence : public Tween {
public:
    Sequence() = default;

    /// After everything so far.
    Sequence& Append(Tween t);
    /// At the same time as the last tween appended, joined or inserted.
    Sequence& Join(Tween t);
    /// At `seconds` from the sequence's start.
    Sequence& Insert(float seconds, Tween t);
    /// Idle time after everything so far.
    Sequence& AppendInterval(float seconds);
    /// Idle time before everything so far (what is already there moves later).
    Sequence& PrependInterval(float seconds);
    /// A call after everything so far (a callback at the start of the next step).
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float seconds, std::function<void()> fn);

private:
    friend class TweenManager;
    using Tween::Tween;
};
