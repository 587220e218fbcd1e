// The tween clock: the pool, the per-frame pass, loops, sequence timelines and how tweens end.
#include "engine/tween/TweenManager.h"

#include "engine/base/Expect.h"
#include "engine/base/Log.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace {

/// Seconds: float frame steps that should add up to a duration do so within this.
constexpr double kEps = 1e-5;
// The constructor makes this many slots up front; Allocate adds more one at a time when they are
// all taken.
constexpr size_t kReservedTweens = 128;
/// A sequence shorter than a frame would otherwise wrap without end in one pass.
constexpr int kMaxWrapsPerPass = 1000;
/// Never reset: handles from an engine that is gone never resolve in a later one.
uint32_t g_nextSerial = 0;

/// A point of a tween's run: which play, how far into it (0..1), and whether the run is over.
struct Where {
    int loop = 0;
    double x = 0;
    bool ended = false;
};

// Splits time after the delay into a play index and a fraction. With 2 s plays and 3 loops, 5 s
// gives play 2 at 0.5, and 6 s gives play 2 at 1.0, ended. The end is reported as the last play's
// finish, not as the start of a play that does not exist.
Where Locate(const TweenCore& c, double active) {
    const double d = TweenManager::OneLength(c);
    const int loops = c.loops < 0 ? -1 : std::max(1, c.loops);
    // A zero length has to leave here, before the division below. It counts as over at once, even
    // when it loops for ever.
    if (d <= kEps) return {loops < 0 ? 0 : loops - 1, 1.0, true};
    if (loops > 0 && active >= d * loops - kEps) return {loops - 1, 1.0, true};
    // The cap keeps the cast to int in range for an endless tween with very short plays; the clamp
    // on the next line then holds the fraction at 1.
    const double n = std::min(std::floor(active / d), 2.0e9);
    return {static_cast<int>(n), std::clamp((active - n * d) / d, 0.0, 1.0), false};
}

// Plays count from 0, so a yoyo runs backward in plays 1, 3, 5 and so on.
bool Backward(const TweenCore& c, int loop) {
    return c.loopType == LoopType::Yoyo && loop % 2 == 1;
}

// The direction is flipped before easing, so a yoyo's return retraces the same curve: a quarter
// into play 1 is linear 0.75. The play index is passed on for incremental loops alone, where
// ValueDriver adds it to the eased value: play 2 at eased 0.5 mixes at 2.5.
TweenStep StepFor(const TweenCore& c, const Where& w) {
    const float linear = static_cast<float>(Backward(c, w.loop) ? 1.0 - w.x : w.x);
    return {EvaluateEase(c.ease, linear), linear, c.loopType == LoopType::Incremental ? w.loop : 0};
}

double ActiveTime(const TweenCore& c) {
    return std::max(0.0, c.pos - c.delay);
}

}  // namespace

TweenManager::TweenManager() : serial_(++g_nextSerial) {
    slots_.reserve(kReservedTweens);
    free_.reserve(kReservedTweens);
    order_.reserve(kReservedTweens);
    pendingFree_.reserve(kReservedTweens);
    freeing_.reserve(kReservedTweens);
    for (uint32_t i = 0; i < kReservedTweens; ++i) {
        slots_.push_back(std::make_unique<TweenCore>());
        slots_.back()->slot = i;
    }
    // Filled from the highest index down, because Allocate takes from the back: slot 0 is handed
    // out first.
    for (uint32_t i = kReservedTweens; i-- > 0;)
        free_.push_back(i);
}

TweenManager::~TweenManager() = default;

TweenManager& TweenManager::Get() {
    Engine* engine = Engine::Current();
    if (!Expect(engine != nullptr, "A tween was made with no engine running; it will never play")) {
        // One fallback manager shared by all such calls. It belongs to no engine, so callers still
        // get a usable reference and working handles.
        static TweenManager orphan;
        return orphan;
    }
    if (TweenManager* m = engine->GetModule<TweenManager>()) return *m;
    return *engine->AddModule(std::make_unique<TweenManager>());
}

TweenManager* TweenManager::Find() {
    Engine* engine = Engine::Current();
    return engine ? engine->GetModule<TweenManager>() : nullptr;
}

double TweenManager::OneLength(const TweenCore& c) {
    return c.isSequence ? c.timelineLength : c.duration;
}

// The delay is left out, and a loop count of 0 counts as one play: 0.5 s with 3 loops gives 1.5 s.
double TweenManager::PlayLength(const TweenCore& c) {
    return OneLength(c) * (c.loops < 0 ? 1 : std::max(1, c.loops));
}

Tween TweenManager::HandleOf(const TweenCore& c) const {
    return Tween(serial_, c.slot, c.generation);
}

// The serial is compared first, since a slot index means nothing in another manager. The
// generation then tells the slot's present tween from earlier ones that used it.
TweenCore* TweenManager::Resolve(uint32_t manager, uint32_t slot, uint32_t generation) const {
    if (manager != serial_ || slot >= slots_.size()) return nullptr;
    TweenCore* c = slots_[slot].get();
    return c->inUse && !c->killed && c->generation == generation ? c : nullptr;
}

// ---- creation -----------------------------------------------------------------------------------

TweenCore& TweenManager::Allocate() {
    if (free_.empty()) {
        const auto slot = static_cast<uint32_t>(slots_.size());
        slots_.push_back(std::make_unique<TweenCore>());
        slots_.back()->slot = slot;
        free_.push_back(slot);
    }
    TweenCore& c = *slots_[free_.back()];
    free_.pop_back();
    // Release raises the generation too, so a handle from the slot's last use cannot match the new
    // tween.
    if (++c.generation == 0) ++c.generation;  // 0 is the empty handle
    c.inUse = true;
    c.clockFrame = Time::frameCount;
    order_.push_back(&c);
    return c;
}

Tween TweenManager::Create(std::unique_ptr<TweenDriver> driver, float seconds) {
    // Written as a negation so that NaN is caught along with negative values.
    if (!(seconds >= 0.0f)) {
        Debug::LogWarning("Tween duration {} is not a length of time; using 0", seconds);
        seconds = 0.0f;
    }
    TweenCore& c = Allocate();
    c.duration = seconds;
    c.driver = std::move(driver);
    if (c.driver) {
        if (Object* target = c.driver->DefaultTarget()) {
            // The flag is kept beside the reference so that Alive can tell a destroyed target from
            // a tween that never had one.
            c.target = Ref<Object>(target);
            c.hasTarget = true;
        }
        if (c.duration <= 0.0) {
            // Written now; OnStart and OnComplete wait for the pass.
            c.begun = true;
            c.driver->Begin();
            // With no duration Locate answers with the end of the play, so this writes the end
            // value. As `begun` is set, Goto will not read the start values a second time.
            c.driver->Apply(StepFor(c, Locate(c, 0)));
        }
    }
    return HandleOf(c);
}

Sequence TweenManager::CreateSequence() {
    TweenCore& c = Allocate();
    c.isSequence = true;
    c.ease = Ease::Linear;  // a timeline runs at its own pace unless told otherwise
    return Sequence(serial_, c.slot, c.generation);
}

// ---- the pass -----------------------------------------------------------------------------------

void TweenManager::Run(EnginePhase phase) {
    if (phase != EnginePhase::Tweens) return;
    // Tweens created during the pass wait for the next one (a chain of 0 s tweens cannot hang it).
    const size_t count = order_.size();
    for (size_t i = 0; i < count; ++i)
        Tick(*order_[i]);
    // Ended tweens must leave the list before Free recycles their slots, or a reused slot would be
    // listed twice. Tweens that joined a sequence leave as well, since their sequence drives them.
    std::erase_if(order_, [](const TweenCore* c) { return c->killed || c->parent; });
    // Freeing destroys drivers and callbacks. Should that release another tween, it lands in the
    // other list and waits for the next pass instead of growing the one being walked.
    freeing_.swap(pendingFree_);
    for (TweenCore* c : freeing_)
        Free(*c);
    freeing_.clear();
}

void TweenManager::Tick(TweenCore& c) {
    // Children are skipped here because DriveForward and DriveBackward move them; ticking them too
    // would advance them twice.
    if (c.killed || c.parent || c.finished || c.paused) return;
    if (!Alive(c)) {
        Release(c, false);
        return;
    }
    // The time of the frame a tween is made (or restarted) in went by before it existed.
    double dt = c.unscaled ? Time::unscaledDeltaTime : Time::deltaTime;
    if (c.clockFrame == Time::frameCount) dt = 0;
    c.passed = true;
    // Even a step of 0 goes through Goto, so a tween without a delay can start, and a 0 s one
    // complete, in its first pass.
    Goto(c, c.pos + dt, true);
    if (!c.killed && c.completed) Finish(c);
}

void TweenManager::Goto(TweenCore& c, double pos, bool callbacks) {
    c.pos = pos;
    const double active = pos - c.delay;
    if (active < -kEps) return;  // in its delay
    // The start values are read once the delay is over, not at creation. RewindToStart leaves
    // `begun` set, so a restarted tween goes back to the values first read.
    if (!c.begun) {
        c.begun = true;
        if (c.driver) c.driver->Begin();
    }
    if (callbacks && !c.startFired) {
        c.startFired = true;
        if (c.onStart) {
            c.onStart();
            // A callback may kill its own tween. The core stays in place until the end of a pass,
            // so the flag can still be read, but nothing more may be written or fired.
            if (c.killed) return;
        }
    }
    const Where w = Locate(c, std::max(0.0, active));
    if (c.isSequence) {
        PlaySequence(c, w.loop, w.x, callbacks);
    } else if (c.driver) {
        c.driver->Apply(StepFor(c, w));
    }
    if (c.killed) return;
    if (callbacks && c.onUpdate) {
        c.onUpdate();
        if (c.killed) return;
    }
    if (!w.ended) {
        // A sequence can move a child back from its end; clearing the flag lets onComplete fire
        // when the end is reached again.
        c.completed = false;
        return;
    }
    if (c.completed) return;
    // Set before the callback: if onComplete calls Restart, the flag is cleared again and the
    // caller's check then skips Finish, so the tween plays on.
    c.completed = true;
    if (callbacks && c.onComplete) c.onComplete();
}

// ---- sequences ----------------------------------------------------------------------------------

void TweenManager::PlaySequence(TweenCore& seq, int loop, double x, bool callbacks) {
    // Turns a play and a fraction into a timeline position. On a 4 s yoyo with linear ease, play 1
    // at 0.25 gives 3 s. The clamp keeps an overshooting ease inside the timeline.
    auto timeAt = [&](int l, double f) {
        const float linear = static_cast<float>(Backward(seq, l) ? 1.0 - f : f);
        return seq.timelineLength * std::clamp(static_cast<double>(EvaluateEase(seq.ease, linear)), 0.0, 1.0);
    };
    // An earlier play is reached by rewinding everything to 0 and going forward again from play 0.
    if (loop < seq.curLoop) {
        DriveBackward(seq, 0);
        seq.curLoop = 0;
        seq.curTime = 0;
    }
    int wraps = 0;
    while (seq.curLoop < loop) {
        // Plays skipped in a long frame are still driven to their ends, so their remaining tweens
        // and callbacks are not lost. An odd yoyo play ends at 0.
        DriveTo(seq, timeAt(seq.curLoop, 1.0), callbacks);
        if (seq.killed) return;
        // The silent move back also re-arms the callbacks for the next play. A yoyo needs no such
        // jump, as its next play begins where this one ended.
        if (seq.loopType != LoopType::Yoyo) DriveTo(seq, 0, false);  // incremental plays as restart
        ++seq.curLoop;
        if (++wraps >= kMaxWrapsPerPass) seq.curLoop = loop;
    }
    DriveTo(seq, timeAt(loop, x), callbacks);
}

void TweenManager::DriveTo(TweenCore& seq, double time, bool callbacks) {
    // Equal times go forward, so that items at 0 are reached in the first pass, when `curTime` is
    // 0 too. Moving backward fires no callbacks.
    if (time >= seq.curTime) {
        DriveForward(seq, time, callbacks);
    } else {
        DriveBackward(seq, time);
    }
    seq.curTime = time;
}

void TweenManager::DriveForward(TweenCore& seq, double time, bool callbacks) {
    // Index loop: a callback may start tweens, but the items of a started sequence never change.
    for (size_t i = 0; i < seq.items.size(); ++i) {
        SequenceItem& it = seq.items[i];
        if (it.at > time + kEps) break;  // sorted: nothing later is reached
        if (!it.child) {
            if (it.fired) continue;
            // Marked before the call, so the callback cannot be fired again from inside itself.
            it.fired = true;
            if (callbacks && it.callback) {
                it.callback();
                if (seq.killed) return;
            }
            continue;
        }
        TweenCore& child = *it.child;
        if (child.killed) continue;
        if (!Alive(child)) {
            Release(child, false);
            continue;
        }
        const double length = child.delay + PlayLength(child);
        // A child at 1 s with a 0.5 s delay and 2 s of play gets local time 1 when the timeline is
        // at 2 s, and 2.5, its end, from 3.5 s on.
        const double local = std::clamp(time - it.at, 0.0, length);
        // Another Goto would write the end value and fire onUpdate again in every pass.
        if (child.completed && local >= length) continue;  // at its end already
        Goto(child, local, callbacks);
        if (seq.killed) return;
    }
}

void TweenManager::DriveBackward(TweenCore& seq, double time) {
    // Latest first, so that the earliest tween's start value is the one left written.
    for (size_t i = seq.items.size(); i-- > 0;) {
        SequenceItem& it = seq.items[i];
        if (!it.child) {
            // Callbacks at or after the new position are armed again, ready for the next forward
            // move.
            if (it.at >= time - kEps) it.fired = false;
            continue;
        }
        TweenCore& child = *it.child;
        // A child that has not begun has written nothing, so there is nothing to undo.
        if (child.killed || !child.begun) continue;
        if (!Alive(child)) {
            Release(child, false);
            continue;
        }
        const double local = time - it.at;
        if (child.completed && local >= child.delay + PlayLength(child)) continue;
        // Goto returns early inside the delay without writing, so a child moved back that far
        // needs its start value put back here.
        if (local <= child.delay + kEps) {
            RewindToStart(child);
        } else {
            Goto(child, local, false);
        }
    }
}

// Returns a tween to time 0, so its delay runs again. A nested sequence rewinds its own children;
// a plain tween writes play 0 at fraction 0.
void TweenManager::RewindToStart(TweenCore& c) {
    if (c.begun) {
        if (c.isSequence) {
            DriveBackward(c, 0);
            c.curLoop = 0;
            c.curTime = 0;
        } else if (c.driver) {
            c.driver->Apply(StepFor(c, Where{}));
        }
    }
    c.pos = 0;
    c.startFired = false;
    c.completed = false;
}

bool TweenManager::Buildable(const TweenCore& seq) const {
    // `passed` is tested as well because a sequence still in its delay has been ticked but has not
    // begun.
    if (seq.begun || seq.passed || seq.parent) {
        Debug::LogWarning("A sequence cannot change once it has started or gone into another; ignored");
        return false;
    }
    return true;
}

void TweenManager::Add(TweenCore& seq, double at, TweenCore* child, std::function<void()> callback,
                       bool join) {
    if (!Buildable(seq)) return;
    if (!(at >= 0.0)) {
        Debug::LogWarning("Sequence time {} is not a time; using 0", at);
        at = 0.0;
    }
    if (child) {
        if (child == &seq || child->parent || child->passed) {
            Debug::LogWarning("A tween goes into one sequence only, before it has run; ignored");
            return;
        }
        if (child->loops < 0) {
            Debug::LogWarning("A tween looping for ever plays once inside a sequence");
            // An endless child would have no end to place on the timeline.
            child->loops = 1;
        }
        if (join) at = seq.lastTweenAt;
        child->parent = &seq;
        seq.lastTweenAt = at;
        seq.timelineLength = std::max(seq.timelineLength, at + child->delay + PlayLength(*child));
    } else {
        seq.timelineLength = std::max(seq.timelineLength, at);
    }
    // Inserting after equal times keeps the order of adding: a new item at 1 among 0, 1, 1, 2 goes
    // in at index 3.
    auto pos = std::upper_bound(seq.items.begin(), seq.items.end(), at,
                                [](double t, const SequenceItem& it) { return t < it.at; });
    seq.items.insert(pos, SequenceItem{at, child, std::move(callback), false});
}

void TweenManager::AddInterval(TweenCore& seq, double seconds) {
    if (!Buildable(seq)) return;
    if (!(seconds >= 0.0)) {
        Debug::LogWarning("Sequence interval {} is not a length of time; ignored", seconds);
        return;
    }
    // Stores no item: the gap exists purely as extra timeline length.
    seq.timelineLength += seconds;
}

void TweenManager::Shift(TweenCore& seq, double seconds) {
    if (!Buildable(seq)) return;
    if (!(seconds >= 0.0)) {
        Debug::LogWarning("Sequence interval {} is not a length of time; ignored", seconds);
        return;
    }
    // Adding the same amount to all items keeps them sorted, and moving `lastTweenAt` along keeps
    // later joins lined up with the same tween.
    for (SequenceItem& it : seq.items)
        it.at += seconds;
    seq.timelineLength += seconds;
    seq.lastTweenAt += seconds;
}

// ---- control ------------------------------------------------------------------------------------

void TweenManager::Kill(TweenCore& c, bool complete) {
    if (c.killed) return;
    // Complete may already have released the tween through Finish, in which case the Release below
    // returns at once. It is still needed for tweens kept after completion.
    if (complete && !c.parent) Complete(c);
    Release(c, true);
}

void TweenManager::Complete(TweenCore& c) {
    if (c.killed || c.finished) return;
    if (c.parent) {
        Debug::LogWarning("A tween inside a sequence completes with its sequence; Complete ignored");
        return;
    }
    if (!Alive(c)) {
        Release(c, false);
        return;
    }
    // An endless tween is cut off at the end of its current play: with 2 s plays and 5 s run, it
    // is in play 2, so `loops` becomes 3 and the end is at 6 s.
    if (c.loops < 0) c.loops = Locate(c, ActiveTime(c)).loop + 1;
    Goto(c, c.delay + PlayLength(c), true);
    if (!c.killed && c.completed) Finish(c);
}

void TweenManager::Restart(TweenCore& c) {
    if (c.killed) return;
    if (c.parent) {
        Debug::LogWarning("A tween inside a sequence restarts with its sequence; Restart ignored");
        return;
    }
    if (!Alive(c)) {
        Release(c, false);
        return;
    }
    RewindToStart(c);
    c.finished = false;
    c.paused = false;
    // Marks the frame as already spent, so Tick adds none of its time to the new run.
    c.clockFrame = Time::frameCount;
}

void TweenManager::SetRelative(TweenCore& c, bool on) {
    if (!c.driver || !c.driver->SetRelative(on)) {
        Debug::LogWarning("This tween has no relative form; SetRelative ignored");
        return;
    }
    // A 0 s tween wrote its end value already: write the new one.
    if (c.begun && !c.parent && Alive(c)) c.driver->Apply(StepFor(c, Locate(c, ActiveTime(c))));
}

void TweenManager::Finish(TweenCore& c) {
    if (c.killed || c.finished) return;
    if (c.keepAfterComplete) {
        // Tick now passes it by, but its handle still resolves until Restart clears the flag or
        // Kill releases it.
        c.finished = true;
        return;
    }
    Release(c, true);
}

void TweenManager::Release(TweenCore& c, bool callbacks) {
    if (c.killed) return;
    // Set before onKill and the children, so a nested Kill of the same tween does nothing.
    c.killed = true;
    if (++c.generation == 0) ++c.generation;  // every handle to it is inert from here
    if (callbacks && c.onKill) c.onKill();
    for (size_t i = 0; i < c.items.size(); ++i)
        if (TweenCore* child = c.items[i].child) Release(*child, callbacks);
    if (!c.parent) pendingFree_.push_back(&c);  // children are freed with their sequence
}

void TweenManager::Free(TweenCore& c) {
    for (SequenceItem& it : c.items)
        if (it.child) Free(*it.child);
    const uint32_t slot = c.slot;
    // The generation has to outlive the reset below; starting again from 0 would let old handles
    // match later tweens.
    const uint32_t generation = c.generation;
    std::vector<SequenceItem> items = std::move(c.items);
    items.clear();  // keeps the capacity for the next sequence in this slot
    c = TweenCore{};
    c.slot = slot;
    c.generation = generation;
    c.items = std::move(items);
    free_.push_back(slot);
}

bool TweenManager::Alive(const TweenCore& c) const {
    if (c.hasTarget && !c.target) return false;
    return !c.driver || c.driver->Alive();
}

bool TweenManager::TargetIs(const TweenCore& c, const Object* target) {
    return c.hasTarget && c.target.get() == target;
}

int TweenManager::KillTarget(const Object* target, bool complete) {
    if (!target) return 0;
    int count = 0;
    // Index loop: completion callbacks may make tweens (the slots themselves never move).
    for (size_t i = 0; i < slots_.size(); ++i) {
        TweenCore& c = *slots_[i];
        if (!c.inUse || c.killed || !TargetIs(c, target)) continue;
        ++count;
        Kill(c, complete);
    }
    return count;
}

void TweenManager::KillAll(bool complete) {
    // The count is fixed beforehand, so tweens made by completion or kill callbacks are left
    // running.
    const size_t count = order_.size();
    for (size_t i = 0; i < count; ++i)
        Kill(*order_[i], complete);
}

bool TweenManager::IsTweening(const Object* target) const {
    if (!target) return false;
    return std::any_of(slots_.begin(), slots_.end(), [&](const std::unique_ptr<TweenCore>& c) {
        return c->inUse && !c->killed && !c->paused && !c->finished && TargetIs(*c, target);
    });
}

// Tweens kept after completion still count, as they hold their slot until they are killed.
int TweenManager::activeCount() const {
    return static_cast<int>(
        std::count_if(slots_.begin(), slots_.end(),
                      [](const std::unique_ptr<TweenCore>& c) { return c->inUse && !c->killed; }));
}
