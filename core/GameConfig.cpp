// Level list: authored fallback, then the remote order once per run.
#include "core/GameConfig.h"

#include "engine/base/Assets.h"
#include "engine/base/Log.h"
#include "engine/core/Scene.h"

namespace {
// Keeps the ordered scene indices to play. The constructor takes them from the authored asset, or
// counts them up from the first game scene when the asset yields none, so the list starts
// non-empty. ApplyLevelList builds a separate list and swaps it in only if parsing and filtering
// leave at least one entry.
constexpr int kFirstGameScene = 2;  // 0 loading, 1 result

std::vector<int> AuthoredList() {
    auto loaded = Assets::LoadJson("game/levels.json");
    std::vector<int> ids;
    if (loaded && loaded->contains("GameSceneIDs") && (*loaded)["GameSceneIDs"].is_array()) {
        // Entries that are not integers are skipped without a message; the rest keep their order.
        for (const Json& v : (*loaded)["GameSceneIDs"])
            if (v.is_number_integer()) ids.push_back(v.get<int>());
    }
    if (ids.empty()) {
        Debug::LogError("Level list asset unreadable; playing the mini-games in build order");
        // Gives the indices 2 to 20.
        for (int i = 0; i < 19; ++i)
            ids.push_back(kFirstGameScene + i);
    }
    return ids;
}
}  // namespace

GameConfig::GameConfig() : _gameSceneIDs(AuthoredList()) {}

bool GameConfig::ApplyLevelList(const std::string& json) {
    auto parsed = JsonUtil::ParseIntArray(json);
    if (!parsed) {
        Debug::LogError(
            "list_level_index is not a JSON array of integers ({}); keeping the current level list",
            parsed.error());
        return false;
    }
    std::vector<int> ids;
    for (int id : *parsed) {
        // With only scene 5 registered, [1, 5, 99] becomes [5]: 1 is below the first game scene
        // and 99 is unknown.
        if (id < kFirstGameScene || !SceneManager::IsRegistered(id)) {
            Debug::LogWarning("list_level_index names scene {}, which is not a mini-game; left out", id);
            continue;
        }
        ids.push_back(id);
    }
    if (ids.empty()) {
        Debug::LogError("list_level_index holds no playable scene; keeping the current level list");
        return false;
    }
    _gameSceneIDs = std::move(ids);
    return true;
}
