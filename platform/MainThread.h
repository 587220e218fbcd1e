// Hands work from service threads and timers to the engine's main thread, drained in the Input phase.
#pragma once

#include "engine/core/Engine.h"

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

/// A thread-safe mailbox. Worker threads keep a shared pointer to it, so posting after the engine is gone
/// is harmless: nothing drains it any more and the work is dropped.
class MainThreadInbox {
public:
    void Post(std::function<void()> fn);
    /// Takes everything posted so far.
    std::vector<std::function<void()>> TakeAll();
    size_t size();

private:
    std::mutex mutex_;
    std::vector<std::function<void()>> items_;
};

/// The engine module that runs posted work at the start of each frame, before input and fixed steps.
class MainThreadDispatcher : public EngineModule {
public:
    MainThreadDispatcher();
    /// The current engine's dispatcher, added on first use; null when no engine exists.
    static MainThreadDispatcher* Get();

    void Run(EnginePhase phase) override;

    const std::shared_ptr<MainThreadInbox>& inbox() const { return inbox_; }
    /// Main thread only: runs `fn` in the first frame at least `realSeconds` of real (unscaled) time from
    /// now; 0 means the next frame.
    void PostAfter(double realSeconds, std::function<void()> fn);
    /// Posted work not yet run (mailbox and timers).
    size_t pendingCount() const;

private:
    struct Timed {
        double due;
        uint64_t order;
        std::function<void()> fn;
    };
    std::shared_ptr<MainThreadInbox> inbox_;
    std::vector<Timed> timed_;
    uint64_t nextOrder_ = 0;
};

/// Shorthands for services on the main thread; worker threads post to the `Inbox()` they took beforehand.
namespace MainThread {
/// Main thread only: runs at the start of the next frame. Dropped when no engine exists.
void Post(std::function<void()> fn);
/// Main thread only: runs after `realSeconds` of real time (simulated in headless runs).
void PostAfter(double realSeconds, std::function<void()> fn);
/// Main thread only: the mailbox of the current engine, for a worker thread to keep; null without an engine.
std::shared_ptr<MainThreadInbox> Inbox();
}  // namespace MainThread
