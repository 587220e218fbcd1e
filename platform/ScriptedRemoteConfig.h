// A remote-configuration service for tests: each fetch is answered as the test scripted it.
#pragma once

#include "platform/RemoteConfigService.h"

#include <deque>
#include <optional>

/// The answer to one fetch.
struct ScriptedFetch {
    FetchTaskState state = FetchTaskState::Completed;
    LastFetchStatus status = LastFetchStatus::Success;
    FetchFailureReason reason = FetchFailureReason::None;
    std::map<std::string, std::string> values;
    DateTime throttledEndTime = DateTime::MinValue();
    /// Real seconds before the answer arrives (0: the next frame).
    double delaySeconds = 0;
    /// The fetch never ends.
    bool never = false;

    static ScriptedFetch Success(std::map<std::string, std::string> values);
    static ScriptedFetch Throttled(DateTime until);
    /// Faulted, failure with the reason "error" (no connection, bad answer).
    static ScriptedFetch Error();
    static ScriptedFetch Pending();
    static ScriptedFetch Cancelled();
    static ScriptedFetch Never();
};

/// Answers fetches from a queue; when it is empty, with `fallback` (an error unless changed).
class ScriptedRemoteConfigService : public RemoteConfigServiceBase {
public:
    void Fetch(TimeSpan cacheExpiration, FetchDone done) override;
    void SetDefaults(const std::map<std::string, RemoteConfigDefault>& defaults) override;
    void Activate(ActivateDone done = {}) override;

    /// Queues the answer to the next unanswered fetch.
    void Answer(ScriptedFetch answer) { queue_.push_back(std::move(answer)); }
    ScriptedFetch fallback = ScriptedFetch::Error();

    // What the game asked.
    const std::map<std::string, std::string>& defaultsText() const { return defaults_; }
    int setDefaultsCount() const { return setDefaultsCount_; }
    int activateCount() const { return activateCount_; }
    TimeSpan lastCacheExpiration() const { return lastCacheExpiration_; }

private:
    std::deque<ScriptedFetch> queue_;
    int setDefaultsCount_ = 0;
    int activateCount_ = 0;
    TimeSpan lastCacheExpiration_{-1};
};
