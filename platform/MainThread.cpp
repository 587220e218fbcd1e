// Main-thread delivery of service answers.
#include "platform/MainThread.h"

#include "engine/core/Time.h"

#include <algorithm>

// Carries callbacks from any thread to the engine's main thread. Post adds to a mailbox under a
// mutex; once per frame the dispatcher's Run empties it, then runs the timers that have come due.
// Timers are kept in a plain vector without a lock, so they belong to the main thread.
void MainThreadInbox::Post(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(mutex_);
    items_.push_back(std::move(fn));
}

std::vector<std::function<void()>> MainThreadInbox::TakeAll() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::function<void()>> out;
    // The swap empties the mailbox under the lock, but the callbacks run after it is released, so
    // they may call Post themselves.
    out.swap(items_);
    return out;
}

size_t MainThreadInbox::size() {
    std::lock_guard<std::mutex> lock(mutex_);
    return items_.size();
}

MainThreadDispatcher::MainThreadDispatcher() : inbox_(std::make_shared<MainThreadInbox>()) {}

MainThreadDispatcher* MainThreadDispatcher::Get() {
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    if (auto* d = engine->GetModule<MainThreadDispatcher>()) return d;
    return engine->AddModule(std::make_unique<MainThreadDispatcher>());
}

void MainThreadDispatcher::Run(EnginePhase phase) {
    if (phase != EnginePhase::Input) return;
    // Work posted by this work waits for the next frame, so a chain of answers cannot spin one frame.
    for (auto& fn : inbox_->TakeAll())
        fn();
    if (timed_.empty()) return;
    // The small allowance absorbs rounding: 0.1 + 0.2 as doubles is slightly above 0.3, and would
    // otherwise miss a frame at 0.3.
    const double now = Time::realtimeSinceStartup + 1e-9;
    // Due timers are moved out before any runs, because a callback may call PostAfter, which
    // changes timed_ and would invalidate the iterator.
    std::vector<Timed> due;
    for (auto it = timed_.begin(); it != timed_.end();) {
        if (it->due <= now) {
            due.push_back(std::move(*it));
            it = timed_.erase(it);
        } else {
            ++it;
        }
    }
    // Earlier deadlines go first even if posted later; equal deadlines keep their posting order.
    std::sort(due.begin(), due.end(), [](const Timed& a, const Timed& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (auto& t : due)
        t.fn();
}

void MainThreadDispatcher::PostAfter(double realSeconds, std::function<void()> fn) {
    // Zero or negative delays use the mailbox, so they run before that frame's timers.
    if (realSeconds <= 0) {
        inbox_->Post(std::move(fn));
        return;
    }
    timed_.push_back({Time::realtimeSinceStartup + realSeconds, nextOrder_++, std::move(fn)});
}

size_t MainThreadDispatcher::pendingCount() const {
    return inbox_->size() + timed_.size();
}

namespace MainThread {

void Post(std::function<void()> fn) {
    if (auto* d = MainThreadDispatcher::Get()) d->inbox()->Post(std::move(fn));
}

void PostAfter(double realSeconds, std::function<void()> fn) {
    if (auto* d = MainThreadDispatcher::Get()) d->PostAfter(realSeconds, std::move(fn));
}

std::shared_ptr<MainThreadInbox> Inbox() {
    auto* d = MainThreadDispatcher::Get();
    return d ? d->inbox() : nullptr;
}

}  // namespace MainThread
