// Loads the next map of the doll game's cycle beside the course, one map per visit.
#pragma once

#include "engine/core/Component.h"
#include "games/common/AdditiveMap.h"

#include <string>
#include <vector>

namespace Game1 {

class MapLoader : public Component {
public:
    /// Scene names of the maps, shown in turn.
    std::vector<std::string> _allMaps;
    AdditiveMap _asyncOperation;

    /// The map index of a visit: the stored visit count modulo the map count (0 with no maps).
    static int MapIndex(int countPlay, int mapCount);

protected:
    /// Set `_allMaps` before the object wakes (in the scene's builder).
    void Awake() override;
    void OnDisable() override;
};

}  // namespace Game1
