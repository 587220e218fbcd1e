// Remote configuration: load, hand over defaults, fetch, activate, refresh, store.
#include "liveops/RemoteConfigControl.h"

#include "engine/base/ProcessState.h"
#include "engine/storage/StoreBatch.h"
#include "liveops/FirebaseInitialize.h"
#include "platform/PlatformServices.h"

#include <exception>
#include <map>
#include <set>

namespace {

// Answers typed reads of remote variables and renews their values through one fetch per run.
// `Awake` loads the stored values and indexes the records by name; the Firebase event then leads
// through `Init`, the fetch and its activation to `RefreshProperties`, which checks and stores the
// new values and raises `OnFetchDone`. The typed getters pass through `Typed` to `GetValue`, which
// works before the fetch and even without an instance. The state here serves those reads and keeps
// a repeated fault from flooding the log.
struct LookupState {
    /// Definitions for reads made while no instance lives (e.g. a scene tested without the services).
    std::shared_ptr<RemoteVariableInfoSO> fallbackDefinitions;
    /// Variables already reported, so a per-frame read logs once.
    std::set<std::pair<int, int>> reported;
};

LookupState& Lookup() {
    static LookupState s;
    return s;
}

// The comma expression registers the callback during static initialisation and then yields true.
// After the callback has run, definitions are loaded afresh on demand and faults can be logged
// again.
const bool registered = (ProcessState::Register([] {
                             Lookup().fallbackDefinitions.reset();
                             Lookup().reported.clear();
                         }),
                         true);

/// Set once per process by the consumers (at static initialisation), so never reset with an engine.
std::unordered_map<std::string, RemoteConfigControl::ValueCheck>& ValueChecks() {
    // Built on the first call, so consumers can register checks during static initialisation
    // whatever order their files are initialised in.
    static std::unordered_map<std::string, RemoteConfigControl::ValueCheck> checks;
    return checks;
}

/// True the first time this (variable, kind of fault) is seen in this run.
bool FirstReport(EnumRemoteVariable v, int kind) {
    // `insert` reports true just for a new pair. Kind 0 is a missing definition and kind 1 a wrong
    // type, so one variable can log each of them once.
    return Lookup().reported.insert({static_cast<int>(v), kind}).second;
}

template <class T>
T Typed(EnumRemoteVariable variable, const T& fallback, const char* typeName) {
    RemoteValue value = RemoteConfigControl::GetValue(variable);
    // The stored type must match exactly: a whole number read through `GetDouble` is not converted
    // and gives the fallback.
    if (const T* v = std::get_if<T>(&value)) return *v;
    // An empty value was already reported by `GetValue`, so just a real type mismatch is logged
    // here.
    if (!std::holds_alternative<std::monostate>(value) && FirstReport(variable, 1))
        Debug::LogError("Remote variable '{}' is not a {}; it reads as the caller's fallback",
                        ToString(variable), typeName);
    return fallback;
}

}  // namespace

RemoteValue RemoteConfigControl::GetValue(EnumRemoteVariable variable) {
    const std::string name(ToString(variable));
    if (RemoteConfigControl* self = Instance()) {
        auto it = self->_remoteVariables.find(name);
        if (it != self->_remoteVariables.end()) return it->second->GetValue();
    } else {
        auto& defs = Lookup().fallbackDefinitions;
        if (!defs) defs = RemoteVariableInfoSO::Load();
        if (const RemoteVariableInfo* def = defs->Find(name)) {
            // A copy, so loading the stored value leaves the shared definitions untouched; each
            // read without an instance loads it again.
            RemoteVariableInfo record = *def;
            record.LoadData();
            return record.GetValue();
        }
    }
    if (FirstReport(variable, 0))
        Debug::LogError("Remote variable '{}' has no definition; it has no value", name);
    return std::monostate{};
}

void RemoteConfigControl::SetValueCheck(EnumRemoteVariable variable, ValueCheck check) {
    // A second check for the same variable replaces the first. Checks are applied to fetched
    // values in `RefreshProperties`, not to those loaded in `Awake`.
    ValueChecks()[std::string(ToString(variable))] = std::move(check);
}

bool RemoteConfigControl::GetBool(EnumRemoteVariable variable, bool fallback) {
    return Typed<bool>(variable, fallback, "switch");
}
int64_t RemoteConfigControl::GetLong(EnumRemoteVariable variable, int64_t fallback) {
    return Typed<int64_t>(variable, fallback, "whole number");
}
double RemoteConfigControl::GetDouble(EnumRemoteVariable variable, double fallback) {
    return Typed<double>(variable, fallback, "number");
}
std::string RemoteConfigControl::GetString(EnumRemoteVariable variable, const std::string& fallback) {
    return Typed<std::string>(variable, fallback, "string");
}

void RemoteConfigControl::Awake() {
    if (!AwakeSingleton()) return;
    if (!_remoteVariableInfoSO) _remoteVariableInfoSO = RemoteVariableInfoSO::Load();
    _remoteVariables.clear();
    for (RemoteVariableInfo& info : _remoteVariableInfoSO->RemoteVariableInfos()) {
        info.LoadData();
        // The map points into the list owned by `_remoteVariableInfoSO`, so that list must not
        // move its records while the map is in use. If a name occurs twice, the later record wins.
        _remoteVariables[info.Name] = &info;
    }
}

void RemoteConfigControl::OnEnable() {
    if (Instance() != this) return;  // a duplicate, destroyed at the end of the frame
    _connections += FirebaseInitialize::OnInitDone.Connect([this] { Init(); });
}

void RemoteConfigControl::OnDisable() {
    _connections.DisconnectAll();
}

const RemoteVariableInfo* RemoteConfigControl::Find(const std::string& name) const {
    auto it = _remoteVariables.find(name);
    return it == _remoteVariables.end() ? nullptr : it->second;
}

void RemoteConfigControl::Init() {
    std::map<std::string, RemoteConfigDefault> defaults;
    // Hands over the defined defaults, not the values in force that `Awake` loaded from the store.
    for (const RemoteVariableInfo& info : _remoteVariableInfoSO->RemoteVariableInfos())
        defaults[info.Name] = info.DefaultValue();
    Debug::Log("RemoteConfig configured and ready!");
    // A failure here is logged and the fetch below still goes ahead.
    try {
        PlatformServices::RemoteConfig().SetDefaults(defaults);
    } catch (const std::exception& e) {
        Debug::LogError("Remote config: handing over the defaults failed: {}", e.what());
    }
    FetchDataAsync();
}

void RemoteConfigControl::FetchDataAsync() {
    if (_fetchStarted) return;  // one fetch per run, never retried
    // Set before the call, so a fetch that throws also uses up the attempt and a repeated init
    // event starts no other.
    _fetchStarted = true;
    Debug::Log("Fetching data...");
    Ref<RemoteConfigControl> self(this);
    try {
        PlatformServices::RemoteConfig().Fetch(TimeSpan{0}, [self](FetchTaskState task) {
            if (self) self->FetchComplete(task);
        });
    } catch (const std::exception& e) {
        Debug::LogError("Remote config: the fetch could not start: {}", e.what());
    }
}

void RemoteConfigControl::FetchComplete(FetchTaskState task) {
    // This switch just logs. What happens next depends on the service's own status below, even
    // after a cancelled or faulted task.
    switch (task) {
        case FetchTaskState::Cancelled:
            Debug::LogWarning("Fetch canceled.");
            break;
        case FetchTaskState::Faulted:
            Debug::LogWarning("Fetch encountered an error.");
            break;
        case FetchTaskState::Completed:
            Debug::Log("Fetch completed successfully!");
            break;
    }
    RemoteConfigService& service = PlatformServices::RemoteConfig();
    const ConfigInfo info = service.info();
    switch (info.lastFetchStatus) {
        case LastFetchStatus::Success: {
            // The values are read once activation has finished, so the refresh never sees the old ones.
            Ref<RemoteConfigControl> self(this);
            // The flag passed in is ignored, so the refresh runs whichever result activation
            // reports.
            service.Activate([self](bool) {
                if (self) self->RefreshProperties();
            });
            Debug::Log("Remote data loaded and ready (last fetch time {0}).", info.fetchTime.ToIsoString());
            break;
        }
        // No refresh follows a failure: the values loaded in `Awake` stay in force and
        // `OnFetchDone` is not raised.
        case LastFetchStatus::Failure:
            switch (info.lastFetchFailureReason) {
                case FetchFailureReason::Throttled:
                    Debug::LogWarning("Fetch throttled until " + info.throttledEndTime.ToIsoString());
                    break;
                case FetchFailureReason::Error:
                    Debug::LogWarning("Fetch failed for unknown reason");
                    break;
                default:
                    break;
            }
            break;
        case LastFetchStatus::Pending:
            Debug::Log("Latest Fetch call still pending.");
            break;
        default:
            break;
    }
}

void RemoteConfigControl::RefreshProperties() {
    RemoteConfigService& service = PlatformServices::RemoteConfig();
    {
        // Every variable of one fetch is stored together: a kill part way would leave the next run a mix
        // of two configurations (an ad unit from one, its switch from the other).
        StoreBatch batch;
        for (RemoteVariableInfo& info : _remoteVariableInfoSO->RemoteVariableInfos()) {
            // The new value is tried on a copy, so one that its check refuses never reaches the
            // record that readers use. Variables without a check are accepted as they come.
            RemoteVariableInfo fetched = info;
            fetched.SetValue(service.GetValue(info.Name));
            const auto check = ValueChecks().find(info.Name);
            if (check != ValueChecks().end() && check->second && !check->second(fetched.GetValue())) {
                Debug::LogWarning(
                    "Remote variable '{}': the fetched value cannot be used; the value in force is kept",
                    info.Name);
                continue;
            }
            // Assigned in place, so the pointers held in `_remoteVariables` stay valid and the
            // next `GetValue` sees the new value.
            info = std::move(fetched);
            info.SaveData();
        }
    }
    // Raised after the loop and outside the batch's scope, so listeners that read several
    // variables see one complete configuration. `PanelNoInternet`, for one, uses it to read its
    // switch again.
    OnFetchDone.Invoke();
    Debug::Log("RefreshProperties");
}
