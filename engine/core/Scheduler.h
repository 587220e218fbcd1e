// Runs routines and delayed calls for the engine's frame loop.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <functional>
#include <memory>
#include <vector>

class Component;

struct RoutineState {
    Routine::Handle handle;
    Component* owner = nullptr;
    WaitKind kind = WaitKind::None;
    double until = 0;
    std::function<bool()> pred;
    int64_t suspendedFrame = 0;
    int64_t suspendedFixedStep = 0;
    std::shared_ptr<RoutineState> child;
    RoutineState* parent = nullptr;
    bool running = false;
    bool stopped = false;
    bool done = false;
};

class Scheduler {
public:
    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    RoutineHandle Start(Component* owner, Routine routine);
    /// Starts `child` for the routine `parent`; true when the parent must suspend until it ends.
    bool StartChild(RoutineState* parent, Routine::Handle child);
    void Stop(const RoutineHandle& handle);
    void StopAll(const Component* owner);

    uint64_t Invoke(Component* owner, std::function<void()> fn, double delay, double repeatRate);
    void CancelInvoke(const Component* owner, uint64_t id);
    void CancelAllInvokes(const Component* owner);
    bool IsInvoking(const Component* owner) const;

    /// The routine and delayed-call pass of a frame.
    void FramePass();
    /// Resumes routines waiting for a physics step.
    void FixedPass();
    /// Ends everything without running it (engine shutdown).
    void Clear();

    size_t routineCount() const;

private:
    void Resume(const std::shared_ptr<RoutineState>& s);
    void StopState(RoutineState& s);
    void Finish(RoutineState& s);
    bool Ready(const RoutineState& s) const;

    struct InvokeEntry {
        uint64_t id;
        Ref<Component> owner;
        const Component* ownerKey;
        std::function<void()> fn;
        double at;
        double rate;
        int64_t createdFrame;
        bool cancelled;
    };

    std::vector<std::shared_ptr<RoutineState>> routines_;
    std::vector<InvokeEntry> invokes_;
    uint64_t nextInvokeId_ = 0;
};
