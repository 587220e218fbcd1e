// Effect kind names and the pool table read from data.
#include "gameplay/effects/EffectObject.h"

#include "engine/base/Assets.h"
#include "engine/base/Log.h"
#include "gameplay/effects/EffectPrefab.h"

#include <fmt/format.h>
#include <array>

namespace {

// Turns the effects table into the records the pool is filled from, and converts effect kinds to
// and from their names. Default loads the file and passes it to ListFromJson, which checks each
// entry, has EffectPrefab build its template and leaves out only the entries it cannot use. The
// names stand in the order of the enumeration values, since both conversions use the value as an
// index; a new kind needs its name at the matching place and a higher count.
constexpr std::array<std::string_view, kTypeEffectCount> kNames = {
    "Eff_Foot_Player",  "Eff_Collect_Banana",       "Eff_Collect_Chest", "Eff_Collect_Final_Chest",
    "Eff_Collect_Coin", "Eff_Boss_Colision_Ground", "Eff_Win",
};

/// Copies per kind above this are taken for a typing slip in the table.
constexpr int kMaxCountInit = 256;

}  // namespace

std::string TypeEffectName(TypeEffect type) {
    // The range is checked before indexing because a cast can produce a value with no name: 9
    // gives "TypeEffect(9)".
    const int i = static_cast<int>(type);
    if (i < 0 || i >= kTypeEffectCount) return fmt::format("TypeEffect({})", i);
    return std::string(kNames[static_cast<size_t>(i)]);
}

std::optional<TypeEffect> TypeEffectFromName(std::string_view name) {
    for (int i = 0; i < kTypeEffectCount; ++i)
        if (kNames[static_cast<size_t>(i)] == name) return static_cast<TypeEffect>(i);
    return std::nullopt;
}

// Table order is kept and repeated types are not merged. For two entries of one type with counts 3
// and 2, EffectManager makes five copies in one list and grows it from the first entry's template.
std::vector<EffectObject> EffectObject::ListFromJson(const Json& data) {
    std::vector<EffectObject> out;
    auto list = data.is_object() ? data.find("effects") : data.end();
    if (!data.is_object() || list == data.end() || !list->is_array()) {
        Debug::LogWarning("Effects table: no \"effects\" list; the effect pool stays empty");
        return out;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        const Json& entry = (*list)[i];
        if (!entry.is_object()) {
            Debug::LogWarning("Effects table: entry {} is not an object; left out", i);
            continue;
        }
        const std::string typeName = JsonUtil::GetString(entry, "type", "");
        const auto type = TypeEffectFromName(typeName);
        if (!type) {
            Debug::LogWarning("Effects table: entry {} has unknown type '{}'; left out", i, typeName);
            continue;
        }
        auto layers = entry.find("particles");
        if (layers == entry.end() || !layers->is_array() || layers->empty()) {
            Debug::LogWarning("Effects table: '{}' names no particle presets; left out", typeName);
            continue;
        }
        int count = 1;
        if (auto c = entry.find("count"); c != entry.end()) {
            // The value is compared at 64 bits before it is narrowed, so 4294967297 is refused
            // instead of wrapping to 1. A count of 0 is accepted and means that copies are made
            // only when first asked for; 2.0 is refused as it is not an integer.
            if (c->is_number_integer() && c->get<int64_t>() >= 0 && c->get<int64_t>() <= kMaxCountInit) {
                count = c->get<int>();
            } else {
                Debug::LogWarning("Effects table: '{}' count {} is not 0..{}; 1 used", typeName, c->dump(),
                                  kMaxCountInit);
            }
        }
        EffectObject e;
        e.Name = typeName;
        e.Type = *type;
        // Pooled copies play on enable because EffectManager::PlayEffect starts them just by
        // switching them on.
        e.Obj = EffectPrefab::ParticlesFromData(typeName, *layers, true);
        e.CountInit = count;
        out.push_back(std::move(e));
    }
    return out;
}

std::vector<EffectObject> EffectObject::Default() {
    auto json = Assets::LoadJson("effects/effects.json");
    if (!json) {
        Debug::LogWarning("Effects table: cannot read effects/effects.json ({}); the effect pool stays empty",
                          json.error());
        return {};
    }
    return ListFromJson(*json);
}
