// Scripted remote configuration: answers from a queue, delivered on the main thread.
#include "platform/ScriptedRemoteConfig.h"

#include "platform/MainThread.h"

// Builds canned fetch answers and plays them back through the base class, which does the storing,
// caching and activation. Fetch tries the cache first, then takes the front of the queue or a copy
// of the fallback, and hands the result to FinishFetch after the scripted delay.
ScriptedFetch ScriptedFetch::Success(std::map<std::string, std::string> values) {
    ScriptedFetch f;
    f.values = std::move(values);
    return f;
}

ScriptedFetch ScriptedFetch::Throttled(DateTime until) {
    ScriptedFetch f;
    f.state = FetchTaskState::Faulted;
    f.status = LastFetchStatus::Failure;
    f.reason = FetchFailureReason::Throttled;
    f.throttledEndTime = until;
    return f;
}

ScriptedFetch ScriptedFetch::Error() {
    ScriptedFetch f;
    f.state = FetchTaskState::Faulted;
    f.status = LastFetchStatus::Failure;
    f.reason = FetchFailureReason::Error;
    return f;
}

// The call itself completes while the recorded status is Pending, so FinishFetch stores no values
// and the next Fetch cannot be answered from the cache.
ScriptedFetch ScriptedFetch::Pending() {
    ScriptedFetch f;
    f.state = FetchTaskState::Completed;
    f.status = LastFetchStatus::Pending;
    return f;
}

ScriptedFetch ScriptedFetch::Cancelled() {
    ScriptedFetch f;
    f.state = FetchTaskState::Cancelled;
    f.status = LastFetchStatus::Failure;
    f.reason = FetchFailureReason::Other;
    return f;
}

ScriptedFetch ScriptedFetch::Never() {
    ScriptedFetch f;
    f.never = true;
    return f;
}

void ScriptedRemoteConfigService::SetDefaults(const std::map<std::string, RemoteConfigDefault>& defaults) {
    ++setDefaultsCount_;
    RemoteConfigServiceBase::SetDefaults(defaults);
}

void ScriptedRemoteConfigService::Activate(ActivateDone done) {
    ++activateCount_;
    RemoteConfigServiceBase::Activate(std::move(done));
}

void ScriptedRemoteConfigService::Fetch(TimeSpan cacheExpiration, FetchDone done) {
    ++fetchCount_;
    lastCacheExpiration_ = cacheExpiration;
    // A cached answer leaves the queue untouched, so the scripted entry waits for the next fetch
    // that gets past the cache.
    if (AnswerFromCache(cacheExpiration, done)) return;
    ScriptedFetch answer = fallback;
    if (!queue_.empty()) {
        answer = std::move(queue_.front());
        queue_.pop_front();
    }
    // The queue entry is already used up here; done never runs and the fetch record stays as it
    // was.
    if (answer.never) return;
    FetchOutcome outcome;
    outcome.state = answer.state;
    outcome.status = answer.status;
    outcome.reason = answer.reason;
    outcome.values = std::move(answer.values);
    outcome.throttledEndTime = answer.throttledEndTime;
    std::weak_ptr<bool> alive = alive_;
    // The outcome is captured by value because the local is gone when the delay ends, and alive
    // guards the use of this.
    MainThread::PostAfter(answer.delaySeconds, [this, alive, outcome, done] {
        if (alive.lock()) FinishFetch(outcome, done);
    });
}
