// Timed sequences as C++20 coroutines owned by a component, and the waits they may await.
#pragma once

#include "engine/core/RoutinePool.h"

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

class Component;
struct RoutineState;

/// A timed sequence. Write `Routine Name() { co_await Wait(1); ... }` and start it with `StartCoroutine`.
class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        // Frames come from the routine pool: starting a routine mid-play does not reach the heap.
        static void* operator new(std::size_t bytes) { return RoutinePool::Allocate(bytes); }
        static void operator delete(void* frame, std::size_t bytes) noexcept {
            RoutinePool::Deallocate(frame, bytes);
        }
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Routine() {
        if (h_) h_.destroy();
    }
    Handle Release() { return std::exchange(h_, {}); }
    bool valid() const { return static_cast<bool>(h_); }

    // Awaiting a routine runs it as a child: the parent resumes when it ends, and stopping the parent stops
    // it.
    bool await_ready() const noexcept { return !h_; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}

private:
    Handle h_;
};

/// Handle to a started routine; stopping a finished, stopped or empty handle does nothing.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
    /// True while the routine has neither finished nor been stopped.
    bool running() const;
    explicit operator bool() const { return running(); }
    std::weak_ptr<RoutineState> state() const { return state_; }

private:
    std::weak_ptr<RoutineState> state_;
};

enum class WaitKind { None, Seconds, Realtime, NextFrame, Fixed, Until, While, Child };

namespace detail {
void SuspendOn(Routine::Handle h, WaitKind kind, double until, std::function<bool()> pred);
}

/// Waits `seconds` of game time (scaled; frozen while the time scale is 0). Reusable.
struct Wait {
    float seconds;
    explicit Wait(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Waits `seconds` of real time, unaffected by the time scale.
struct WaitRealtime {
    float seconds;
    explicit WaitRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Resumes in the next frame's routine pass.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SuspendOn(h, WaitKind::NextFrame, 0, {}); }
    void await_resume() const noexcept {}
};

/// Resumes after the next physics step.
struct WaitFixed {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SuspendOn(h, WaitKind::Fixed, 0, {}); }
    void await_resume() const noexcept {}
};

/// Resumes in the first routine pass where the predicate holds (polled once per frame).
/// Trap (GCC 12): a lambda written inside a `co_await` whose captures need destroying (a shared_ptr, a
/// string, a std::function) is destroyed twice. Capture plain pointers or `this`, or name the lambda first.
struct WaitUntil {
    std::function<bool()> pred;
    explicit WaitUntil(std::function<bool()> p) : pred(std::move(p)) {}
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) const { detail::SuspendOn(h, WaitKind::Until, 0, pred); }
    void await_resume() const noexcept {}
};

/// Resumes in the first routine pass where the predicate no longer holds.
struct WaitWhile {
    std::function<bool()> pred;
    explicit WaitWhile(std::function<bool()> p) : pred(std::move(p)) {}
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) const { detail::SuspendOn(h, WaitKind::While, 0, pred); }
    void await_resume() const noexcept {}
};
