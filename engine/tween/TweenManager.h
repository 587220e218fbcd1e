// The engine module that owns every tween and advances them once per frame, in creation order.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenDriver.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

/// One entry of a sequence's timeline: a tween, or a callback when `child` is null.
struct SequenceItem {
    double at = 0;  // seconds from the sequence's start
    TweenCore* child = nullptr;
    std::function<void()> callback;
    bool fired = false;
};

/// The state of one tween or sequence, kept in the manager's pool. Times in seconds.
struct TweenCore {
    uint32_t slot = 0;
    uint32_t generation = 0;  // changes when the tween ends, so that old handles go inert
    bool inUse = false;

    // Settings.
    double delay = 0;
    double duration = 0;
    int loops = 1;  // -1 for ever
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    bool unscaled = false;
    bool keepAfterComplete = false;
    bool hasTarget = false;
    Ref<Object> target;
    std::unique_ptr<TweenDriver> driver;
    std::function<void()> onStart, onUpdate, onComplete, onKill;

    // Play state.
    double pos = 0;           // seconds since creation or restart, delay included
    int64_t clockFrame = -1;  // frame in which `pos` was last reset: that frame's time passed before it
    bool begun = false;       // start values read
    bool startFired = false;
    bool completed = false;
    bool finished = false;  // kept after completion, waiting for a restart
    bool killed = false;
    bool paused = false;
    bool passed = false;  // updated by the manager at least once
    TweenCore* parent = nullptr;

    // Sequence timeline.
    bool isSequence = false;
    std::vector<SequenceItem> items;  // sorted by `at`, insertion order among equals
    double timelineLength = 0;
    double lastTweenAt = 0;
    int curLoop = 0;
    double curTime = 0;  // position in the timeline, yoyo direction applied
};

class TweenManager : public EngineModule {
public:
    TweenManager();
    ~TweenManager() override;

    /// The current engine's manager, added to the engine on first use.
    static TweenManager& Get();
    /// The current engine's manager if it has one, else null (never creates).
    static TweenManager* Find();

    void Run(EnginePhase phase) override;

    /// Creates a tween writing through `driver` (may be null: a timer) over `seconds`.
    /// A 0 s tween reads its start and writes its end value before this returns.
    Tween Create(std::unique_ptr<TweenDriver> driver, float seconds);
    Sequence CreateSequence();

    /// Kills every tween whose target is `target`; completes them first if asked. Returns the count.
    int KillTarget(const Object* target, bool complete = false);
    /// Kills every tween, without completing them unless asked.
    void KillAll(bool complete = false);
    /// True while a tween with that target is active and not paused.
    bool IsTweening(const Object* target) const;
    /// Tweens alive, sequences and the tweens inside them included.
    int activeCount() const;

    /// Resolves a handle, or null when it is inert.
    TweenCore* Resolve(uint32_t manager, uint32_t slot, uint32_t generation) const;

    // Operations behind the handles.
    void Kill(TweenCore& c, bool complete);
    void Complete(TweenCore& c);
    void Restart(TweenCore& c);
    void SetRelative(TweenCore& c, bool on);
    /// Puts a tween (or, with a null child, a callback) at `at` seconds; `join` puts it at the last
    /// tween's time instead.
    void Add(TweenCore& seq, double at, TweenCore* child, std::function<void()> callback, bool join);
    void AddInterval(TweenCore& seq, double seconds);
    /// Moves everything in the sequence `seconds` later.
    void Shift(TweenCore& seq, double seconds);
    /// Seconds of one play of a tween or sequence.
    static double OneLength(const TweenCore& c);
    /// Seconds the tween runs after its delay; one play for ever-looping ones.
    static double PlayLength(const TweenCore& c);

private:
    TweenCore& Allocate();
    bool Buildable(const TweenCore& seq) const;
    void Tick(TweenCore& c);
    /// Moves the tween to `pos` seconds (delay included), writing its value and firing callbacks if asked.
    void Goto(TweenCore& c, double pos, bool callbacks);
    /// Moves a sequence to play `loop` at fraction `x`, through the ends of the plays in between.
    void PlaySequence(TweenCore& seq, int loop, double x, bool callbacks);
    void DriveTo(TweenCore& seq, double time, bool callbacks);
    void DriveForward(TweenCore& seq, double time, bool callbacks);
    void DriveBackward(TweenCore& seq, double time);
    /// Writes the start values and forgets that OnStart and OnComplete fired.
    void RewindToStart(TweenCore& c);
    void Finish(TweenCore& c);
    /// Ends the tween; `callbacks` false for the silent stop of a destroyed target.
    void Release(TweenCore& c, bool callbacks);
    void Free(TweenCore& c);
    bool Alive(const TweenCore& c) const;
    static bool TargetIs(const TweenCore& c, const Object* target);
    Tween HandleOf(const TweenCore& c) const;

    uint32_t serial_;
    std::vector<std::unique_ptr<TweenCore>> slots_;  // stable addresses: callbacks run from inside
    std::vector<uint32_t> free_;
    std::vector<TweenCore*> order_;  // top-level tweens in creation order
    // Ended tweens are freed only at the end of a pass, after leaving `order_`: a callback may be
    // running from inside one.
    std::vector<TweenCore*> pendingFree_;
    std::vector<TweenCore*> freeing_;
};
