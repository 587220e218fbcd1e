// The mini-games that exist in this build, in the order of the level list the game plays.
#pragma once

#include <vector>

namespace GameLevels {

/// Build indices of the level list's entries whose scene the app registers: the levels one pass of a
/// headless autoplay plays (repeats in the list count again). Builds and drops an engine of its own.
std::vector<int> Existing();

/// The mini-game's number for its build index (mini-game N is build index N + 1).
inline int GameNumber(int buildIndex) {
    return buildIndex - 1;
}

}  // namespace GameLevels
