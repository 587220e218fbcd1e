// Reading the navigation baking settings from data, with every bad value replaced by its default.
#include "engine/nav/NavMeshSettings.h"

#include "engine/base/Assets.h"
#include "engine/base/Log.h"

#include <cmath>

namespace {

// Builds the bake settings by laying a JSON object over the built-in defaults. Load reads the
// asset and falls back to plain defaults when it cannot be read; otherwise FromJson overrides one
// member at a time on a default object. Each rejected value is logged, and it does not stop the
// members after it from being read.
constexpr const char* kSettingsAsset = "nav/settings.json";

// Reads a number member into `value` when it is present and inside [lo, hi]; else keeps the default.
void ReadRanged(const Json& json, const char* key, float lo, float hi, float& value) {
    // On entry `value` holds the default, so each early return keeps it.
    auto it = json.find(key);
    if (it == json.end()) return;
    if (!it->is_number()) {
        Debug::LogWarning("Navigation settings: '{}' is not a number; keeping {}", key, value);
        return;
    }
    const float v = it->get<float>();
    // The finite test is needed on its own because NaN compares false against both limits.
    if (!std::isfinite(v) || v < lo || v > hi) {
        Debug::LogWarning("Navigation settings: '{}' = {} is outside [{}, {}]; keeping {}", key, v, lo, hi,
                          value);
        return;
    }
    value = v;
}

}  // namespace

NavMeshSettings::NavMeshSettings() {
    // The member initialiser leaves the costs at zero, below the minimum of 1 that FromJson
    // enforces.
    areaCost.fill(1.0f);
    areaName[NavArea::Walkable] = "Walkable";
    areaName[NavArea::NotWalkable] = "Not Walkable";
    areaName[NavArea::PlayerOnly] = "Player Only";
}

NavMeshSettings NavMeshSettings::FromJson(const Json& json) {
    NavMeshSettings s;
    if (!json.is_object()) {
        Debug::LogWarning("Navigation settings are not a JSON object; using the defaults");
        return s;
    }
    ReadRanged(json, "agentRadius", 0.05f, 10.0f, s.agentRadius);
    ReadRanged(json, "agentHeight", 0.1f, 20.0f, s.agentHeight);
    ReadRanged(json, "maxClimb", 0.0f, 10.0f, s.maxClimb);
    ReadRanged(json, "maxSlope", 0.0f, 89.0f, s.maxSlope);
    ReadRanged(json, "cellSize", 0.0f, 2.0f, s.cellSize);
    ReadRanged(json, "cellHeight", 0.0f, 2.0f, s.cellHeight);
    ReadRanged(json, "minRegionArea", 0.0f, 10000.0f, s.minRegionArea);
    if (auto it = json.find("maxAgents"); it != json.end()) {
        // The range is checked on the 64-bit value, before narrowing: 4294967297 cut to 32 bits
        // would pass as 1.
        if (it->is_number_integer() && it->get<int64_t>() >= 1 && it->get<int64_t>() <= 4096)
            s.maxAgents = it->get<int>();
        else
            Debug::LogWarning("Navigation settings: 'maxAgents' must be an integer in [1, 4096]; keeping {}",
                              s.maxAgents);
    }
    if (auto it = json.find("areas"); it != json.end()) {
        if (!it->is_array() || it->size() > NavArea::Count) {
            Debug::LogWarning("Navigation settings: 'areas' must be an array of at most {} entries; ignored",
                              NavArea::Count);
        } else {
            // The position in the array is the area index, so [{}, {}, {"cost": 3}] changes only
            // PlayerOnly. Members missing from an entry keep their defaults.
            for (size_t i = 0; i < it->size(); ++i) {
                const Json& entry = (*it)[i];
                if (!entry.is_object()) {
                    Debug::LogWarning("Navigation settings: area {} is not an object; ignored", i);
                    continue;
                }
                s.areaName[i] = JsonUtil::GetString(entry, "name", s.areaName[i]);
                float cost = JsonUtil::GetFloat(entry, "cost", s.areaCost[i]);
                // Path search estimates the rest of a route by straight distance. At cost 0.5, 10
                // m would cost 5 while the estimate says 10, and cheaper routes could be missed.
                if (!std::isfinite(cost) || cost < 1.0f) {
                    Debug::LogWarning("Navigation settings: area '{}' cost {} is below 1; using 1",
                                      s.areaName[i], cost);
                    cost = 1.0f;
                }
                s.areaCost[i] = cost;
            }
        }
    }
    return s;
}

NavMeshSettings NavMeshSettings::Load() {
    auto json = Assets::LoadJson(kSettingsAsset);
    if (!json) {
        Debug::LogWarning("Navigation settings unreadable ({}); using the defaults", json.error());
        return NavMeshSettings{};
    }
    return FromJson(*json);
}
