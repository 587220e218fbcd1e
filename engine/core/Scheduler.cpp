// Routine and delayed-call scheduling: resumes on the main thread, never into a dead or inactive owner.
#include "engine/core/Scheduler.h"

#include "engine/base/Expect.h"
#include "engine/base/Log.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace {
// Waits compare clocks with a tolerance, so a wait equal to one frame ends on the next frame.
constexpr double kTimeTolerance = 1e-5;

// Routine::await_suspend gets its scheduler here, so a child routine can be awaited only while an
// engine is current.
Scheduler& Current() {
    return Engine::Current()->scheduler();
}
}  // namespace

// ---- awaitables ---------------------------------------------------------------------------------

void detail::SuspendOn(Routine::Handle h, WaitKind kind, double until, std::function<bool()> pred) {
    // The promise's state pointer must be set before the body first runs; Start and StartChild
    // both do so. The frame and step stamps let Ready and FixedPass refuse to end a wait in the
    // pass that began it.
    RoutineState* s = h.promise().state;
    s->kind = kind;
    s->until = until;
    s->pred = std::move(pred);
    s->suspendedFrame = Time::frameCount;
    s->suspendedFixedStep = Time::fixedStepCount;
}

void Wait::await_suspend(Routine::Handle h) const {
    // The deadline is absolute: Wait(0.5) awaited at time 2.0 stores 2.5.
    detail::SuspendOn(h, WaitKind::Seconds, Time::time + seconds, {});
}

void WaitRealtime::await_suspend(Routine::Handle h) const {
    detail::SuspendOn(h, WaitKind::Realtime, Time::realtimeSinceStartup + seconds, {});
}

bool Routine::await_suspend(Handle parent) {
    // Release gives the frame to the child's state, so this Routine's destructor does not destroy
    // it a second time.
    return Current().StartChild(parent.promise().state, Release());
}

// Once this returns, the coroutine goes to its final suspension, so Resume treats the failure as a
// normal end and a waiting parent goes on.
void Routine::promise_type::unhandled_exception() {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Expect(false, "A routine stopped on an exception: {}", e.what());
    } catch (...) {
        Expect(false, "A routine stopped on an unknown exception");
    }
}

bool RoutineHandle::running() const {
    auto s = state_.lock();
    return s && !s->done && !s->stopped;
}

// ---- routines -----------------------------------------------------------------------------------

Scheduler::Scheduler() {
    // Enough for a busy scene's routines to be live at once before the pool or the list must grow.
    routines_.reserve(256);
    invokes_.reserve(64);
    // The pool is kept per thread, so these blocks serve only the thread that builds the
    // scheduler. Starting from an empty pool they add up to 168 KiB.
    RoutinePool::Reserve(64, 64);
    RoutinePool::Reserve(128, 32);
    RoutinePool::Reserve(256, 128);
    RoutinePool::Reserve(512, 64);
    RoutinePool::Reserve(1024, 32);
    RoutinePool::Reserve(2048, 16);
    RoutinePool::Reserve(4096, 8);
}

Scheduler::~Scheduler() {
    Clear();
}

RoutineHandle Scheduler::Start(Component* owner, Routine routine) {
    if (!routine.valid()) return {};
    // A refused routine never runs any of its body: it was created suspended, and its frame is
    // destroyed with the parameter on return.
    if (!owner || !owner->gameObject() || !owner->gameObject()->activeInHierarchy()) {
        Debug::LogWarning("Coroutine couldn't be started because the game object '{}' is inactive!",
                          owner && owner->gameObject() ? owner->gameObject()->name : std::string("?"));
        return {};
    }
    auto s = std::allocate_shared<RoutineState>(RoutinePool::Allocator<RoutineState>{});
    s->handle = routine.Release();
    // The first co_await reads this pointer, so it must be in place before Resume.
    s->handle.promise().state = s.get();
    s->owner = owner;
    // Listed before it runs, because Resume looks a waiting parent up in this list, and StopAll
    // called from the body must find it.
    routines_.push_back(s);
    // The body runs at once up to its first wait, so the returned handle may already belong to a
    // finished routine.
    Resume(s);
    return RoutineHandle(s);
}

bool Scheduler::StartChild(RoutineState* parent, Routine::Handle child) {
    auto s = std::allocate_shared<RoutineState>(RoutinePool::Allocator<RoutineState>{});
    s->handle = child;
    child.promise().state = s.get();
    // Sharing the parent's owner lets StopAll and the inactive-owner checks reach the child
    // directly.
    s->owner = parent->owner;
    s->parent = parent;
    // Both links are made before the child runs, so stopping the parent from inside the child's
    // body stops the child too.
    parent->child = s;
    parent->kind = WaitKind::Child;
    routines_.push_back(s);
    Resume(s);
    if (s->done) {
        // Finished without waiting: the parent goes straight on.
        parent->child.reset();
        parent->kind = WaitKind::None;
        return false;
    }
    return true;
}

// Climbs from an ended child to its parent in a loop instead of recursing. If A awaits B and B
// awaits C, the end of C resumes B and, should B end as well, A, all in one call. The local shared
// pointer keeps each state alive while its body runs.
void Scheduler::Resume(const std::shared_ptr<RoutineState>& keep) {
    std::shared_ptr<RoutineState> s = keep;
    while (s && !s->done) {
        s->kind = WaitKind::None;
        s->running = true;
        s->handle.resume();
        s->running = false;
        // A routine stopped during its own run falls through to Finish, since its frame is
        // suspended again and can be destroyed.
        if (!s->handle.done() && !s->stopped) return;
        Finish(*s);
        // A child that ended normally hands control back to its waiting parent.
        RoutineState* parent = s->parent;
        const bool ended = !s->stopped;
        s->parent = nullptr;
        // A parent still marked running is inside StartChild, which lets it go on by returning
        // false; resuming it here would re-enter a running coroutine.
        if (!ended || !parent || parent->done || parent->stopped || parent->running ||
            parent->kind != WaitKind::Child)
            return;
        parent->child.reset();
        auto it = std::find_if(routines_.begin(), routines_.end(),
                               [&](const std::shared_ptr<RoutineState>& r) { return r.get() == parent; });
        if (it == routines_.end()) return;
        s = *it;
    }
}

// Destroying the frame runs the destructors of the routine's locals, so `done` is set first to
// make a nested call return early. The list entry stays until FramePass erases it.
void Scheduler::Finish(RoutineState& s) {
    if (s.done) return;
    s.done = true;
    if (s.handle) {
        s.handle.destroy();
        s.handle = {};
    }
}

void Scheduler::StopState(RoutineState& s) {
    if (s.done || s.stopped) return;
    s.stopped = true;
    // The local copy keeps the child alive after the link is cut, and clearing its parent keeps
    // the ending child from resuming this routine.
    if (auto child = s.child) {
        s.child.reset();
        child->parent = nullptr;
        StopState(*child);
    }
    // A routine stopping itself runs on to its next suspension; the frame is freed after that.
    if (!s.running) Finish(s);
}

void Scheduler::Stop(const RoutineHandle& handle) {
    if (auto s = handle.state().lock()) StopState(*s);
}

void Scheduler::StopAll(const Component* owner) {
    for (size_t i = 0; i < routines_.size(); ++i) {
        if (routines_[i]->owner != owner) continue;
        auto s = routines_[i];  // stopping may end others and edit the list
        StopState(*s);
    }
}

bool Scheduler::Ready(const RoutineState& s) const {
    // A wait begun in frame 10 can end in frame 11 at the earliest, so even Wait(0) takes one
    // frame.
    if (s.done || s.stopped || s.running || s.suspendedFrame >= Time::frameCount) return false;
    switch (s.kind) {
        case WaitKind::Seconds:
            // With the tolerance, a wait due at 1.0 already ends at 0.999995.
            return Time::time + kTimeTolerance >= s.until;
        case WaitKind::Realtime:
            return Time::realtimeSinceStartup + kTimeTolerance >= s.until;
        case WaitKind::NextFrame:
            return true;
        case WaitKind::Until:
            // An empty predicate counts as false: Until keeps waiting, While goes on.
            return s.pred && s.pred();
        case WaitKind::While:
            return !s.pred || !s.pred();
        // FixedPass ends Fixed waits, and Resume ends Child waits when the child finishes.
        case WaitKind::None:
        case WaitKind::Fixed:
        case WaitKind::Child:
            return false;
    }
    return false;
}

void Scheduler::FramePass() {
    // Routines started during the pass suspended in this frame and wait for the next one.
    for (size_t i = 0; i < routines_.size(); ++i) {
        // Copied because a resumed body may start routines and reallocate the list.
        auto s = routines_[i];
        if (s->done || s->stopped) continue;
        // Deactivating the owner ends the routine for good rather than pausing it. The owner is a
        // raw pointer, so a component's routines must be stopped before it is destroyed.
        if (!s->owner->gameObject()->activeInHierarchy()) {
            StopState(*s);
            continue;
        }
        if (Ready(*s)) Resume(s);
    }
    // Finished entries are erased only after the loop, which keeps its indices valid.
    std::erase_if(routines_, [](const std::shared_ptr<RoutineState>& r) { return r->done; });

    for (size_t i = 0; i < invokes_.size(); ++i) {
        InvokeEntry& e = invokes_[i];
        if (e.cancelled) continue;
        // Only a vanished owner cancels a delayed call here; unlike routines, an inactive one does
        // not.
        if (!e.owner) {
            e.cancelled = true;
            continue;
        }
        if (e.createdFrame >= Time::frameCount || Time::time + kTimeTolerance < e.at) continue;
        std::function<void()> fn = e.fn;  // the call may add invokes and move the list
        // The entry is updated before the call, since `e` may dangle afterwards. Adding the rate
        // to the due time keeps the rhythm: due at 1.0 with rate 0.5 and reached at 2.1, it fires
        // once, becomes due at 1.5 and catches up one call per frame.
        if (e.rate > 0) {
            e.at += e.rate;
        } else {
            e.cancelled = true;
        }
        fn();
    }
    std::erase_if(invokes_, [](const InvokeEntry& e) { return e.cancelled; });
}

void Scheduler::FixedPass() {
    for (size_t i = 0; i < routines_.size(); ++i) {
        auto s = routines_[i];
        if (s->done || s->stopped || s->running || s->kind != WaitKind::Fixed) continue;
        // Compares steps, not frames, so several physics steps in one frame can each resume the
        // same routine, once per step.
        if (s->suspendedFixedStep >= Time::fixedStepCount) continue;
        if (!s->owner->gameObject()->activeInHierarchy()) {
            StopState(*s);
            continue;
        }
        Resume(s);
    }
}

void Scheduler::Clear() {
    // Children first is not needed: every frame is destroyed exactly once.
    for (auto& s : routines_) {
        s->stopped = true;
        s->child.reset();
        s->parent = nullptr;
        Finish(*s);
    }
    routines_.clear();
    invokes_.clear();
}

// Ended entries linger until the next FramePass, so they are skipped; children count as routines
// of their own.
size_t Scheduler::routineCount() const {
    return static_cast<size_t>(std::count_if(routines_.begin(), routines_.end(),
                                             [](const auto& r) { return !r->done && !r->stopped; }));
}

// ---- delayed calls ------------------------------------------------------------------------------

uint64_t Scheduler::Invoke(Component* owner, std::function<void()> fn, double delay, double repeatRate) {
    uint64_t id = ++nextInvokeId_;
    // A negative delay counts as zero, and the stored frame number holds even that call back to a
    // later frame. The raw owner key is only compared, never dereferenced.
    invokes_.push_back({id, Ref<Component>(owner), owner, std::move(fn), Time::time + std::max(0.0, delay),
                        repeatRate, Time::frameCount, false});
    return id;
}

// Entries are marked, not erased, because a delayed call may cancel others while FramePass is
// walking the list.
void Scheduler::CancelInvoke(const Component* owner, uint64_t id) {
    for (auto& e : invokes_)
        if (e.id == id && e.ownerKey == owner) e.cancelled = true;
}

void Scheduler::CancelAllInvokes(const Component* owner) {
    for (auto& e : invokes_)
        if (e.ownerKey == owner) e.cancelled = true;
}

// A one-shot call is already marked cancelled while it runs, so it does not count itself.
bool Scheduler::IsInvoking(const Component* owner) const {
    return std::any_of(invokes_.begin(), invokes_.end(),
                       [&](const InvokeEntry& e) { return e.ownerKey == owner && !e.cancelled; });
}
