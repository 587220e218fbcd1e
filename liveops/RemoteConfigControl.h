// The game's only door to remote configuration: stored values at start, one fetch per run, typed lookups.
#pragma once

#include "core/Singleton.h"
#include "engine/base/Event.h"
#include "liveops/EnumRemoteVariable.h"
#include "liveops/RemoteVariableInfoSO.h"
#include "platform/RemoteConfigService.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

/// Lives on the "Services" object for the whole run. A value is always available: the last fetched one
/// stored by an earlier run, else the definition's default. Consumers ask at each decision, so a refresh
/// takes effect at the next one.
class RemoteConfigControl : public Singleton<RemoteConfigControl> {
public:
    /// The definitions; set by the template before creation (loaded from the assets when left empty).
    std::shared_ptr<RemoteVariableInfoSO> _remoteVariableInfoSO;

    /// Raised once per successful fetch, after the new values are stored.
    inline static StaticEvent<> OnFetchDone;

    /// Whether a consumer can use a fetched value of its variable.
    using ValueCheck = std::function<bool(const RemoteValue&)>;
    /// Sets the check for one variable, for the whole process: a refresh that brings a value the check
    /// refuses neither takes nor stores it (one warning), so the value in force, and the one the next run
    /// starts with, stays one the consumer could use.
    static void SetValueCheck(EnumRemoteVariable variable, ValueCheck check);

    /// The live instance (null before creation or after destruction).
    static RemoteConfigControl* Instance() { return m_Instance; }

    /// The current value, typed by its definition. Without a live instance it reads the stored value
    /// (or the default) directly. A variable with no definition yields no value (logged once per run).
    static RemoteValue GetValue(EnumRemoteVariable variable);
    /// Typed reads for consumers: the value when the variable has that type, else `fallback` (logged once).
    static bool GetBool(EnumRemoteVariable variable, bool fallback = false);
    static int64_t GetLong(EnumRemoteVariable variable, int64_t fallback = 0);
    static double GetDouble(EnumRemoteVariable variable, double fallback = 0);
    static std::string GetString(EnumRemoteVariable variable, const std::string& fallback = "");

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    /// On the service's readiness: hands over the defaults and fetches.
    void Init();
    /// Asks the service for fresh values (cache expiration zero); at most once per run.
    void FetchDataAsync();
    /// Logs how the fetch ended and, on success, activates and refreshes.
    void FetchComplete(FetchTaskState task);
    /// Copies the service's values into the records, stores them and raises `OnFetchDone`.
    void RefreshProperties();

    const RemoteVariableInfo* Find(const std::string& name) const;
    bool fetchStarted() const { return _fetchStarted; }

private:
    std::unordered_map<std::string, RemoteVariableInfo*> _remoteVariables;
    ConnectionList _connections;
    bool _fetchStarted = false;
};
