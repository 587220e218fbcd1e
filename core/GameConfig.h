// The ordered level list: entry i is the build index of the mini-game played at level index i.
#pragma once

#include "core/Singleton.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class GameConfig : public Singleton<GameConfig> {
public:
    /// The authored list (the nineteen mini-games in order) until the remote one replaces it.
    GameConfig();

    const std::vector<int>& GameSceneIDs() const { return _gameSceneIDs; }
    void SetGameSceneIDs(std::vector<int> ids) { _gameSceneIDs = std::move(ids); }

    /// An outside list keeps at most this many entries: a level list is a few dozen, a round bar shows a
    /// page of them, and a remote value of a million entries must not become a million of anything.
    static constexpr size_t kMaxLevels = 1000;

    /// Plays the list of the remote variable `list_level_index` (the fetched value, else the stored one,
    /// else its default); when that list cannot be used, the authored list. Either goes through
    /// PlayableList first, so the list played names only mini-games that exist.
    void LoadLevelFromRemote();
    /// Replaces the list from a JSON text when PlayableList accepts it; false (logged) and the list kept
    /// when the text is not a JSON array of integers or names no playable scene.
    bool ApplyLevelList(const std::string& json);

    /// The one check every list the game plays goes through: its first kMaxLevels entries (more are cut off
    /// with a warning), less each entry that is not a registered mini-game scene (left out one by one, one
    /// warning); nullopt (logged as an error) when nothing is left. `origin` names the list in the log.
    static std::optional<std::vector<int>> PlayableList(std::vector<int> ids, std::string_view origin);
    /// Whether PlayableList would accept the JSON text, without logging.
    static bool CanPlay(std::string_view json);

private:
    /// The authored list through PlayableList; the list stays as it is when nothing of it can be played.
    void PlayAuthoredList();

    std::vector<int> _gameSceneIDs;
};
