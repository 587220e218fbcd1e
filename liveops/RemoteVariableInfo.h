// One remote variable: its definition (name, type, default) and its current value, stored per variable.
#pragma once

#include "platform/RemoteConfigService.h"

#include <cstdint>
#include <string>
#include <variant>

/// A current value tagged by type; `std::monostate` when the record's type is none of the four.
using RemoteValue = std::variant<std::monostate, bool, double, int64_t, std::string>;

class RemoteVariableInfo {
public:
    enum class EnumVariable { BooleanValue = 0, DoubleValue = 1, LongValue = 2, StringValue = 3 };

    /// Prefix of the save-store key: "RemoteVariable_" + Name.
    static constexpr const char* kKeyPrefix = "RemoteVariable_";

    std::string Name;
    EnumVariable TypeVariable = EnumVariable::BooleanValue;
    bool DefaultValueBoolean = false;
    double DefaultValueDouble = 0;
    int64_t DefaultValueLong = 0;
    std::string DefaultValueString;
    bool ValueBoolean = false;
    double ValueDouble = 0;
    int64_t ValueLong = 0;
    std::string ValueString;

    std::string Key() const { return kKeyPrefix + Name; }
    /// Reads the stored value of the record's type, the default when none is stored (nothing is written).
    void LoadData();
    /// Writes the current value of the record's type.
    void SaveData() const;
    /// Takes the service's value, converted by the service to the record's type.
    void SetValue(const ConfigValue& configValue);
    RemoteValue GetValue() const;
    /// The default of the record's type, as handed to the service.
    RemoteConfigDefault DefaultValue() const;

    static const char* TypeName(EnumVariable type);
};
