// Level list: authored fallback, then the remote order once per run.
#include "core/GameConfig.h"

#include "core/GameData.h"

#include "engine/base/Assets.h"
#include "engine/base/Log.h"
#include "engine/core/Scene.h"

#include <algorithm>

// Holds the scene ids that levels are played from. Construction reads the authored asset,
// ApplyLevelList swaps in a JSON array, and PlayAuthoredList goes back to the asset. Both
// replacements pass through PlayableList, which cuts, filters and logs, and the stored list
// changes only if a playable scene remains.
static_assert(GameConfig::kMaxLevels == static_cast<size_t>(GameData::kMaxLevel),
              "a stored level is read within the longest list");

namespace {
constexpr int kFirstGameScene = 2;  // 0 loading, 1 result

// Never returns an empty list: a missing asset, a wrong shape or an array without integers all
// lead to the fallback ids 2 to 20.
std::vector<int> AuthoredList() {
    auto loaded = Assets::LoadJson("game/levels.json");
    std::vector<int> ids;
    if (loaded && loaded->contains("GameSceneIDs") && (*loaded)["GameSceneIDs"].is_array()) {
        for (const Json& v : (*loaded)["GameSceneIDs"])
            if (v.is_number_integer()) ids.push_back(v.get<int>());
    }
    if (ids.empty()) {
        Debug::LogError("Level list asset unreadable; playing the mini-games in build order");
        for (int i = 0; i < 19; ++i)
            ids.push_back(kFirstGameScene + i);
    }
    return ids;
}
}  // namespace

// Taken unfiltered, so ids are not checked against the registered scenes at this point.
GameConfig::GameConfig() : _gameSceneIDs(AuthoredList()) {}

namespace {
// Ids 0 and 1 are refused even when registered, since they are not mini-games.
bool IsPlayable(int id) {
    return id >= kFirstGameScene && SceneManager::IsRegistered(id);
}
}  // namespace

bool GameConfig::CanPlay(std::string_view json) {
    auto parsed = JsonUtil::ParseIntArray(json);
    if (!parsed) return false;
    // Looks no further than PlayableList would, so a list whose only playable ids lie past the
    // limit is refused here too.
    const size_t n = std::min(parsed->size(), kMaxLevels);
    return std::any_of(parsed->begin(), parsed->begin() + static_cast<std::ptrdiff_t>(n), IsPlayable);
}

std::optional<std::vector<int>> GameConfig::PlayableList(std::vector<int> ids, std::string_view origin) {
    if (ids.size() > kMaxLevels) {
        Debug::LogWarning("{} has {} entries; only the first {} are played", origin, ids.size(), kMaxLevels);
        // Cutting comes before filtering, so unplayable entries use up places. Order and
        // duplicates are kept.
        ids.resize(kMaxLevels);
    }
    std::vector<int> playable;
    std::string leftOut;
    size_t leftOutCount = 0;
    for (int id : ids) {
        if (IsPlayable(id)) {
            playable.push_back(id);
            continue;
        }
        // The warning names the first few; a long list of bad entries must not flood the log.
        if (++leftOutCount <= 8) leftOut += (leftOut.empty() ? "" : ", ") + std::to_string(id);
    }
    if (leftOutCount > 0)
        Debug::LogWarning("{} names {} scene(s) that are not mini-games of this build ({}{}); left out", origin,
                          leftOutCount, leftOut, leftOutCount > 8 ? ", ..." : "");
    if (playable.empty()) {
        Debug::LogError("{} holds no playable scene", origin);
        return std::nullopt;
    }
    return playable;
}

bool GameConfig::ApplyLevelList(const std::string& json) {
    auto parsed = JsonUtil::ParseIntArray(json);
    if (!parsed) {
        Debug::LogError("list_level_index is not a JSON array of integers ({}); it is not played",
                        parsed.error());
        return false;
    }
    auto playable = PlayableList(std::move(*parsed), "list_level_index");
    // Leaving before the assignment keeps the current list in play.
    if (!playable) return false;
    _gameSceneIDs = std::move(*playable);
    return true;
}

void GameConfig::PlayAuthoredList() {
    if (auto authored = PlayableList(AuthoredList(), "the authored level list")) {
        Debug::LogWarning("Playing the authored level list of {} levels", authored->size());
        _gameSceneIDs = std::move(*authored);
    } else {
        Debug::LogError("No level list names a mini-game of this build; the level list is left as it is");
    }
}
