// The remote-configuration service the game talks to: in-app defaults, fetch, activation and typed values.
#pragma once

#include "engine/base/DateTime.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>

/// An in-app default handed to the service, typed as the game reads the variable.
using RemoteConfigDefault = std::variant<bool, double, int64_t, std::string>;

/// Where a value came from: nothing known, the in-app default, or the server.
enum class ConfigValueSource { Static, Default, Remote };

/// One value as the service holds it: text plus the service's conversions. An empty text, or one that does
/// not convert (one warning), takes the in-app default's conversion, else false / 0.
class ConfigValue {
public:
    ConfigValue() = default;
    ConfigValue(std::string name, std::string text, ConfigValueSource source, std::string defaultText);

    const std::string& name() const { return name_; }
    ConfigValueSource source() const { return source_; }
    /// "true", "1", "yes", "y", "on" (any case) are true; "false", "0", "no", "n", "off" are false.
    bool BooleanValue() const;
    double DoubleValue() const;
    /// Whole numbers; a decimal text with no fraction ("30.0") counts.
    int64_t LongValue() const;
    const std::string& StringValue() const { return text_; }

private:
    std::string name_;
    std::string text_;
    ConfigValueSource source_ = ConfigValueSource::Static;
    std::string defaultText_;
};

/// How a fetch call ended.
enum class FetchTaskState { Cancelled, Faulted, Completed };
/// The service's record of its last fetch. `NoFetchYet` until a fetch has ended.
enum class LastFetchStatus { Success, Failure, Pending, NoFetchYet };
enum class FetchFailureReason { None, Throttled, Error, Other };

struct ConfigInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::NoFetchYet;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::None;
    /// UTC time of the last successful fetch (MinValue before one).
    DateTime fetchTime = DateTime::MinValue();
    /// UTC time until which fetches are refused after a throttled one.
    DateTime throttledEndTime = DateTime::MinValue();
};

class RemoteConfigService {
public:
    using FetchDone = std::function<void(FetchTaskState)>;
    using ActivateDone = std::function<void(bool changed)>;

    virtual ~RemoteConfigService() = default;

    /// The values the service answers for keys the server does not send; replaces earlier defaults.
    virtual void SetDefaults(const std::map<std::string, RemoteConfigDefault>& defaults) = 0;
    /// Asks for fresh values unless the last successful fetch is younger than `cacheExpiration`.
    /// `done` runs once on the main thread, in a later frame, unless the service never answers.
    virtual void Fetch(TimeSpan cacheExpiration, FetchDone done) = 0;
    /// Makes the last fetched values the ones `GetValue` answers; `done` runs on the main thread later.
    virtual void Activate(ActivateDone done = {}) = 0;
    virtual ConfigInfo info() const = 0;
    /// The active server value, else the in-app default, else an empty static value.
    virtual ConfigValue GetValue(const std::string& name) const = 0;
};

/// Defaults, fetched and active values and the fetch record: what every implementation shares.
/// Subclasses decide how a fetch is answered and call `FinishFetch`.
class RemoteConfigServiceBase : public RemoteConfigService {
public:
    void SetDefaults(const std::map<std::string, RemoteConfigDefault>& defaults) override;
    void Activate(ActivateDone done = {}) override;
    ConfigInfo info() const override { return info_; }
    ConfigValue GetValue(const std::string& name) const override;

    /// The in-app default as text, the way `GetValue` reports it ("true", "30", "0.5", ...).
    static std::string DefaultText(const RemoteConfigDefault& value);
    /// Number of fetch calls so far.
    int fetchCount() const { return fetchCount_; }
    const std::map<std::string, std::string>& activeValues() const { return active_; }

protected:
    struct FetchOutcome {
        FetchTaskState state = FetchTaskState::Faulted;
        LastFetchStatus status = LastFetchStatus::Failure;
        FetchFailureReason reason = FetchFailureReason::Error;
        /// Server values (key -> text); used when status is Success.
        std::map<std::string, std::string> values;
        DateTime throttledEndTime = DateTime::MinValue();
    };
    /// Records the outcome and runs `done`; main thread only.
    void FinishFetch(const FetchOutcome& outcome, const FetchDone& done);
    /// True (and `done` answered at once with the cached values) when the last success is fresh enough.
    bool AnswerFromCache(TimeSpan cacheExpiration, const FetchDone& done);

    int fetchCount_ = 0;
    std::map<std::string, std::string> defaults_;
    std::map<std::string, std::string> fetched_;
    std::map<std::string, std::string> active_;
    bool hasFetched_ = false;
    ConfigInfo info_;
    /// Lets answers posted to the main thread check that the service still exists.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
