// The authored definition list of remote variables (names, types, defaults) from assets/remote.
#pragma once

#include "engine/base/Json.h"
#include "liveops/EnumRemoteVariable.h"
#include "liveops/RemoteVariableInfo.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The list's order is the order of every loop over the variables. Faults in the data are reported once
/// at load with a safe repair: an unknown or repeated name is dropped, a type that differs from the one
/// the game reads is corrected (its default then comes from the matching default field), and a variable
/// the game reads with no definition gets one with the zero value of its type (false, 0, "").
/// Settings may replace defaults ("remoteConfig.defaults": name -> value), e.g. with the ad unit ids.
class RemoteVariableInfoSO {
public:
    static constexpr const char* kAssetFile = "remote/remote_variables.json";

    /// The asset with the settings' replacements; an unusable asset logs an error and yields zero values.
    static std::shared_ptr<RemoteVariableInfoSO> Load();
    /// Definitions from a parsed document {"RemoteVariableInfos": [...]}; `origin` names it in the log.
    static std::shared_ptr<RemoteVariableInfoSO> FromJson(const Json& document, std::string_view origin);

    const std::vector<RemoteVariableInfo>& RemoteVariableInfos() const { return _remoteVariableInfos; }
    std::vector<RemoteVariableInfo>& RemoteVariableInfos() { return _remoteVariableInfos; }
    const RemoteVariableInfo* Find(std::string_view name) const;

    /// The type the game reads the variable as; nullopt for the two that nothing reads.
    static std::optional<RemoteVariableInfo::EnumVariable> TableType(EnumRemoteVariable variable);

    /// Replaces defaults by name from a JSON object; a value of the wrong JSON type is reported and skipped.
    /// Values are never logged.
    void ApplyDefaultOverrides(const Json& overrides, std::string_view origin);

private:
    std::vector<RemoteVariableInfo> _remoteVariableInfos;
};
