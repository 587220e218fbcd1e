// The kinds of pooled effect and the records that say how each kind is built and how many copies start.
#pragma once

#include "engine/base/Json.h"
#include "engine/core/GameObject.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class TypeEffect {
    Eff_Foot_Player = 0,
    Eff_Collect_Banana = 1,
    Eff_Collect_Chest = 2,
    Eff_Collect_Final_Chest = 3,
    Eff_Collect_Coin = 4,
    Eff_Boss_Colision_Ground = 5,
    Eff_Win = 6,
};
inline constexpr int kTypeEffectCount = 7;

/// The enumeration name, e.g. "Eff_Win"; "TypeEffect(<n>)" for a value outside the enumeration.
std::string TypeEffectName(TypeEffect type);
/// The type of an enumeration name; nothing for an unknown name.
std::optional<TypeEffect> TypeEffectFromName(std::string_view name);

/// One kind of effect in the pool: its template and how many copies are made when the pool wakes.
struct EffectObject {
    /// The enumeration name of `Type` (for reading the table; the pool does not use it).
    std::string Name;
    TypeEffect Type = TypeEffect::Eff_Foot_Player;
    /// The template every copy is built from.
    PrefabBuilder Obj;
    int32_t CountInit = 0;

    /// Reads {"effects": [{"type": "Eff_Win", "particles": ["confetti", ...], "count": 1}, ...]}, each layer
    /// a preset name or a preset with changes (see EffectPrefab). Entries with an unknown type, no particle
    /// layers or a bad count are left out or corrected with a warning.
    static std::vector<EffectObject> ListFromJson(const Json& data);
    /// The authored table in assets/effects/effects.json; empty (with a warning) when it cannot be read.
    static std::vector<EffectObject> Default();
};
