// Loading and checking the remote-variable definitions.
#include "liveops/RemoteVariableInfoSO.h"

#include "engine/base/Assets.h"
#include "engine/base/Log.h"
#include "platform/Settings.h"

#include <array>
#include <set>

namespace {

using EV = RemoteVariableInfo::EnumVariable;

/// The type each variable is read as, by member value; nullopt where nothing reads it.
constexpr std::array<std::optional<EV>, kRemoteVariableCount> kTableTypes = {
    EV::BooleanValue,  // open_ad_on_off
    EV::BooleanValue,  // inter_ad_on_off_user_organic
    EV::BooleanValue,  // inter_ad_on_off_user_paid
    EV::BooleanValue,  // mrec_ad_on_off
    EV::BooleanValue,  // banner_ad_on_off
    EV::BooleanValue,  // native_ad_on_off
    EV::BooleanValue,  // offline_play_on_off
    EV::LongValue,     // inter_ad_capping_time_user_organic
    EV::LongValue,     // inter_ad_capping_time_user_paid
    EV::LongValue,     // open_ad_capping_time
    EV::LongValue,     // time_pause_to_show_AOA
    EV::LongValue,     // time_refresh_banner
    EV::StringValue,   // OPEN_AD_UNIT_ID
    EV::StringValue,   // NATIVE_AD_UNIT_ID
    EV::StringValue,   // MAX_MREC_AD_UNIT_ID
    EV::LongValue,     // time_auto_close_collap_banner
    EV::StringValue,   // INTER_IMAGE_AD_UNIT_ID
    EV::StringValue,   // BANNER_AD_UNIT_ID_COLLAPSIBLE
    EV::BooleanValue,  // collapsible_ad_on_off
    std::nullopt,      // inter_image_ad_on_off
    EV::LongValue,     // time_refresh_native_ads
    EV::BooleanValue,  // open_ad_ingame_on_off
    EV::StringValue,   // MEDIA_SOURCE_NON_ORGANIC
    EV::StringValue,   // BANNER_NATIVE_AD_UNIT_ID
    EV::StringValue,   // banner_native_time_capping_json
    EV::BooleanValue,  // banner_native_on_off
    EV::LongValue,     // banner_native_refresh_time
    EV::StringValue,   // banner_native_size_json
    std::nullopt,      // banner_native_time_capping
    EV::LongValue,     // time_auto_close_normal_banner
    EV::LongValue,     // level_show_rate
    EV::BooleanValue,  // IsPassLevelWhenLose
    EV::StringValue,   // list_level_index
    EV::BooleanValue,  // IsUseNewBoss
    EV::BooleanValue,  // mrec_banner_on_off_user_organic
    EV::BooleanValue,  // mrec_banner_on_off_user_paid
    EV::LongValue,     // time_refresh_mrec_banner
    EV::LongValue,     // time_auto_close_mrec_banner
    EV::StringValue,   // force_update_game_info
    EV::BooleanValue,  // rating_filter_on_off
};

/// Variables whose string holds JSON: their default must parse.
bool HoldsJson(EnumRemoteVariable v) {
    switch (v) {
        case EnumRemoteVariable::MEDIA_SOURCE_NON_ORGANIC:
        case EnumRemoteVariable::banner_native_time_capping_json:
        case EnumRemoteVariable::banner_native_size_json:
        case EnumRemoteVariable::list_level_index:
        case EnumRemoteVariable::force_update_game_info:
            return true;
        default:
            return false;
    }
}

// Accepts a type as its enumerator number or its exact name: 2 and "LongValue" both give
// `LongValue`. The name match is case-sensitive, and 4, 2.0 or "long" give nullopt, which leaves
// `FromJson` to fall back on the table's type.
std::optional<EV> ParseType(const Json& v) {
    if (v.is_number_integer()) {
        const auto n = v.get<int64_t>();
        // The range is checked before the cast, so no value outside the four enumerators reaches
        // the switches over the type. The bound 3 must grow along with the enum.
        if (n >= 0 && n <= 3) return static_cast<EV>(n);
        return std::nullopt;
    }
    if (v.is_string()) {
        const std::string s = v.get<std::string>();
        for (EV t : {EV::BooleanValue, EV::DoubleValue, EV::LongValue, EV::StringValue})
            if (s == RemoteVariableInfo::TypeName(t)) return t;
    }
    return std::nullopt;
}

/// Reads one default field; a field of the wrong JSON type is reported and leaves the zero value.
void ReadDefaults(const Json& item, RemoteVariableInfo& info, std::string_view origin) {
    // An absent key and an explicit null are treated alike: both yield a null pointer, so the
    // field keeps its initial zero value and nothing is logged.
    auto field = [&](const char* key) -> const Json* {
        auto it = item.find(key);
        return it == item.end() || it->is_null() ? nullptr : &*it;
    };
    auto wrong = [&](const char* key) {
        Debug::LogError("{}: '{}' has a {} of the wrong kind; it reads as zero", origin, info.Name, key);
    };
    // All four fields are read whatever the record's type is, because `FromJson` may have replaced
    // the authored type; the default that counts is the one in the field matching the final type.
    if (const Json* v = field("DefaultValueBoolean")) {
        if (v->is_boolean()) {
            info.DefaultValueBoolean = v->get<bool>();
        } else {
            wrong("DefaultValueBoolean");
        }
    }
    if (const Json* v = field("DefaultValueDouble")) {
        // Any JSON number will do here, so 5 becomes 5.0. The long field below is stricter: 30 is
        // taken, but 30.0 is reported and leaves 0.
        if (v->is_number()) {
            info.DefaultValueDouble = v->get<double>();
        } else {
            wrong("DefaultValueDouble");
        }
    }
    if (const Json* v = field("DefaultValueLong")) {
        if (v->is_number_integer()) {
            info.DefaultValueLong = v->get<int64_t>();
        } else {
            wrong("DefaultValueLong");
        }
    }
    if (const Json* v = field("DefaultValueString")) {
        if (v->is_string()) {
            info.DefaultValueString = v->get<std::string>();
        } else {
            wrong("DefaultValueString");
        }
    }
}

}  // namespace

std::optional<RemoteVariableInfo::EnumVariable> RemoteVariableInfoSO::TableType(EnumRemoteVariable variable) {
    const int i = static_cast<int>(variable);
    // The bounds check makes the array access valid for any integer cast to the enum. Callers see
    // the same nullopt for an out-of-range member and for one whose table entry is empty.
    if (i < 0 || i >= kRemoteVariableCount) return std::nullopt;
    return kTableTypes[static_cast<size_t>(i)];
}

// Builds the list in two steps, definitions first and settings second, because an override can
// only replace the default of a record that already exists and is checked against that record's
// final type. The result is never null, even when the asset cannot be used.
std::shared_ptr<RemoteVariableInfoSO> RemoteVariableInfoSO::Load() {
    auto doc = Assets::LoadJson(kAssetFile);
    std::shared_ptr<RemoteVariableInfoSO> so;
    if (!doc) {
        Debug::LogError("Remote variables: cannot use {} ({}); every variable reads as zero", kAssetFile,
                        doc.error());
        // An empty object sends the failure through the normal path: `FromJson` finds no list and
        // creates a zero-valued record for each variable the table gives a type, which the
        // overrides below can still fill in.
        so = FromJson(Json::object(), kAssetFile);
    } else {
        so = FromJson(*doc, kAssetFile);
    }
    const Json& overrides = Settings::Current().Section("remoteConfig");
    if (auto it = overrides.find("defaults"); it != overrides.end())
        so->ApplyDefaultOverrides(*it, "settings \"remoteConfig.defaults\"");
    return so;
}

// Works in two passes. The first walks the authored array and keeps the usable definitions in
// their order; the second appends a record for each typed variable the first pass did not see. A
// bad item costs only itself, since the loop logs it and moves on.
std::shared_ptr<RemoteVariableInfoSO> RemoteVariableInfoSO::FromJson(const Json& document,
                                                                     std::string_view origin) {
    auto so = std::make_shared<RemoteVariableInfoSO>();
    const Json* list = nullptr;
    if (document.is_object()) {
        auto it = document.find("RemoteVariableInfos");
        if (it != document.end() && it->is_array()) list = &*it;
    }
    if (!list) Debug::LogError("{}: no \"RemoteVariableInfos\" array; every variable reads as zero", origin);

    // Names accepted as known and not repeated; it detects duplicates in the first pass and tells
    // the second pass which variables need no substitute.
    std::set<std::string> seen;
    if (list) {
        for (const Json& item : *list) {
            // The order of the tests matters: `item["Name"]` on a const object requires the key to
            // exist, so `contains` has to come first.
            if (!item.is_object() || !item.contains("Name") || !item["Name"].is_string()) {
                Debug::LogError("{}: a definition without a name is skipped", origin);
                continue;
            }
            RemoteVariableInfo info;
            info.Name = item["Name"].get<std::string>();
            const auto member = RemoteVariableFromName(info.Name);
            if (!member) {
                Debug::LogError("{}: '{}' names no remote variable; skipped", origin, info.Name);
                continue;
            }
            // `insert` reports false in `second` when the name is already present, so one call
            // both tests and records it. The first definition wins even if a later one differs in
            // type or default.
            if (!seen.insert(info.Name).second) {
                Debug::LogError("{}: '{}' is defined twice; the first definition is kept", origin, info.Name);
                continue;
            }
            // The `contains` test guards the const lookup, which must not be made with a missing
            // key. A missing type and an unreadable one both end up as nullopt.
            const auto authored =
                item.contains("TypeVariable") ? ParseType(item["TypeVariable"]) : std::nullopt;
            const auto expected = TableType(*member);
            // With neither an authored type nor a table type there is nothing to pick a value
            // field by, so the definition is dropped.
            if (!authored && !expected) {
                Debug::LogError("{}: '{}' has no valid TypeVariable; skipped", origin, info.Name);
                continue;
            }
            info.TypeVariable = authored.value_or(*expected);
            if (!authored) {
                Debug::LogError("{}: '{}' has no valid TypeVariable; it is read as {}", origin, info.Name,
                                RemoteVariableInfo::TypeName(*expected));
            } else if (expected && *authored != *expected) {
                Debug::LogError("{}: '{}' is defined as {} but the game reads it as {}; {} is used", origin,
                                info.Name, RemoteVariableInfo::TypeName(*authored),
                                RemoteVariableInfo::TypeName(*expected),
                                RemoteVariableInfo::TypeName(*expected));
                // The table wins over the asset because consumers ask for that type. If
                // `open_ad_capping_time` is authored as `StringValue` with only
                // `DefaultValueString` "30", it becomes `LongValue` and its default is 0, since
                // `DefaultValueLong` was not given.
                info.TypeVariable = *expected;
            }
            ReadDefaults(item, info, origin);
            // This only reports: the definition is kept with its text unchanged. It must run
            // before the record is moved into the list on the next step, which gives its strings
            // away.
            if (HoldsJson(*member) && !JsonUtil::Parse(info.DefaultValueString))
                Debug::LogError("{}: the default of '{}' is not valid JSON", origin, info.Name);
            so->_remoteVariableInfos.push_back(std::move(info));
        }
    }

    // Goes through the enum by number, so substitutes are appended after the authored records in
    // enumerator order. It relies on the members being numbered from 0 without gaps.
    for (int i = 0; i < kRemoteVariableCount; ++i) {
        const auto member = static_cast<EnumRemoteVariable>(i);
        const auto type = TableType(member);
        const std::string name(ToString(member));
        // A variable without a table type is passed over silently, so leaving
        // `inter_image_ad_on_off` out of the asset is not reported as an error.
        if (!type || seen.count(name)) continue;
        Debug::LogError("{}: '{}' has no definition; it reads as the zero value of {}", origin, name,
                        RemoteVariableInfo::TypeName(*type));
        RemoteVariableInfo info;
        info.Name = name;
        info.TypeVariable = *type;
        so->_remoteVariableInfos.push_back(std::move(info));
    }
    return so;
}

// Changes the `Default...` fields only, never the current values, so it takes effect for a
// variable when `LoadData` or `DefaultValue` runs afterwards. Entries are handled one by one, and
// a bad one does not stop the rest.
void RemoteVariableInfoSO::ApplyDefaultOverrides(const Json& overrides, std::string_view origin) {
    if (overrides.is_null()) return;
    if (!overrides.is_object()) {
        Debug::LogError("{} is not an object; no default is replaced", origin);
        return;
    }
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
        RemoteVariableInfo* info = nullptr;
        // The scan has no early exit, but names are unique in the list `FromJson` builds, so at
        // most one record matches.
        for (auto& r : _remoteVariableInfos)
            if (r.Name == it.key()) info = &r;
        if (!info) {
            Debug::LogError("{}: '{}' names no defined remote variable; ignored", origin, it.key());
            continue;
        }
        const Json& v = *it;
        bool ok = true;
        // Each case assigns `ok` inside its condition, so the type test both guards the conversion
        // and is remembered for the log below. For a `LongValue`, 45 replaces the default while
        // 45.0 and "45" are refused; a `DoubleValue` takes 45 as well.
        switch (info->TypeVariable) {
            case EV::BooleanValue:
                if ((ok = v.is_boolean())) info->DefaultValueBoolean = v.get<bool>();
                break;
            case EV::DoubleValue:
                if ((ok = v.is_number())) info->DefaultValueDouble = v.get<double>();
                break;
            case EV::LongValue:
                if ((ok = v.is_number_integer())) info->DefaultValueLong = v.get<int64_t>();
                break;
            case EV::StringValue:
                if ((ok = v.is_string())) info->DefaultValueString = v.get<std::string>();
                break;
        }
        if (!ok)
            Debug::LogError("{}: the value for '{}' is not a {}; the authored default stays", origin,
                            it.key(), RemoteVariableInfo::TypeName(info->TypeVariable));
    }
}

// Linear search by exact name, null when nothing matches. The pointer refers into the vector, so
// it must not be kept beyond the object's life or past a change that adds or removes records.
const RemoteVariableInfo* RemoteVariableInfoSO::Find(std::string_view name) const {
    for (const auto& r : _remoteVariableInfos)
        if (r.Name == name) return &r;
    return nullptr;
}
