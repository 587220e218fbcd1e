// The ordered level list: entry i is the build index of the mini-game played at level index i.
#pragma once

#include "core/Singleton.h"

#include <string>
#include <vector>

class GameConfig : public Singleton<GameConfig> {
public:
    /// The authored list (the nineteen mini-games in order) until the remote one replaces it.
    GameConfig();

    const std::vector<int>& GameSceneIDs() const { return _gameSceneIDs; }
    void SetGameSceneIDs(std::vector<int> ids) { _gameSceneIDs = std::move(ids); }

    /// Replaces the list with the remote variable `list_level_index` (a JSON array of build indices).
    void LoadLevelFromRemote();
    /// Replaces the list from a JSON text; a malformed text, or one naming no known scene, keeps the old
    /// list.
    bool ApplyLevelList(const std::string& json);

private:
    std::vector<int> _gameSceneIDs;
};
