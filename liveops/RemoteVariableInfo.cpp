// Per-variable load, save and conversion.
#include "liveops/RemoteVariableInfo.h"

#include "engine/storage/SaveGame.h"

// Keeps one variable's value in step between the save store, the config service and its readers,
// with `TypeVariable` choosing which of the four typed fields each method touches. `LoadData`
// fills the current value from the store or the default, so defaults must be final before it runs.
// `SetValue` replaces that value in memory only, and `SaveData` must follow for it to survive the
// run. `GetValue` and `DefaultValue` hand the matching field out as a tagged value.
void RemoteVariableInfo::LoadData() {
    const std::string key = Key();
    // The store answers the default for a missing key and for a key holding another type (with a warning).
    switch (TypeVariable) {
        case EnumVariable::BooleanValue:
            ValueBoolean = SaveGame::GetBool(key, DefaultValueBoolean);
            break;
        case EnumVariable::DoubleValue:
            ValueDouble = SaveGame::GetDouble(key, DefaultValueDouble);
            break;
        case EnumVariable::LongValue:
            ValueLong = SaveGame::GetLong(key, DefaultValueLong);
            break;
        case EnumVariable::StringValue:
            ValueString = SaveGame::GetString(key, DefaultValueString);
            break;
    }
}

// Only the field of the record's type is written, under the same key `LoadData` reads:
// `open_ad_on_off` is stored as "RemoteVariable_open_ad_on_off". Renaming a variable therefore
// orphans its stored value.
void RemoteVariableInfo::SaveData() const {
    const std::string key = Key();
    switch (TypeVariable) {
        case EnumVariable::BooleanValue:
            SaveGame::SetBool(key, ValueBoolean);
            break;
        case EnumVariable::DoubleValue:
            SaveGame::SetDouble(key, ValueDouble);
            break;
        case EnumVariable::LongValue:
            SaveGame::SetLong(key, ValueLong);
            break;
        case EnumVariable::StringValue:
            SaveGame::SetString(key, ValueString);
            break;
    }
}

void RemoteVariableInfo::SetValue(const ConfigValue& configValue) {
    switch (TypeVariable) {
        case EnumVariable::BooleanValue:
            ValueBoolean = configValue.BooleanValue();
            break;
        case EnumVariable::DoubleValue:
            ValueDouble = configValue.DoubleValue();
            break;
        case EnumVariable::LongValue:
            ValueLong = configValue.LongValue();
            break;
        case EnumVariable::StringValue:
            ValueString = configValue.StringValue();
            break;
    }
}

RemoteValue RemoteVariableInfo::GetValue() const {
    switch (TypeVariable) {
        case EnumVariable::BooleanValue:
            return ValueBoolean;
        case EnumVariable::DoubleValue:
            return ValueDouble;
        case EnumVariable::LongValue:
            return ValueLong;
        case EnumVariable::StringValue:
            return ValueString;
    }
    // Reached only when `TypeVariable` holds a number outside the four enumerators; callers then
    // get an empty variant instead of a wrongly typed value.
    return std::monostate{};
}

RemoteConfigDefault RemoteVariableInfo::DefaultValue() const {
    switch (TypeVariable) {
        case EnumVariable::BooleanValue:
            return DefaultValueBoolean;
        case EnumVariable::DoubleValue:
            return DefaultValueDouble;
        case EnumVariable::LongValue:
            return DefaultValueLong;
        case EnumVariable::StringValue:
            return DefaultValueString;
    }
    return DefaultValueString;
}

// These spellings are also input: `ParseType` compares authored type names with them, so changing
// one stops definitions that use the old spelling from being recognised.
const char* RemoteVariableInfo::TypeName(EnumVariable type) {
    switch (type) {
        case EnumVariable::BooleanValue:
            return "BooleanValue";
        case EnumVariable::DoubleValue:
            return "DoubleValue";
        case EnumVariable::LongValue:
            return "LongValue";
        case EnumVariable::StringValue:
            return "StringValue";
    }
    return "?";
}
