// The map cycle: "Count_Play" counts the visits of the level and picks the map.
#include "games/game1/MapLoader.h"

#include "engine/base/Log.h"
#include "engine/storage/PlayerPrefs.h"

namespace Game1 {

namespace {
constexpr const char* kCountPlay = "Count_Play";
}

int MapLoader::MapIndex(int countPlay, int mapCount) {
    if (mapCount <= 0) return 0;
    return ((countPlay % mapCount) + mapCount) % mapCount;  // a negative stored count still picks a map
}

void MapLoader::Awake() {
    const int count = PlayerPrefs::GetInt(kCountPlay, 0);
    if (_allMaps.empty()) {
        Debug::LogWarning("MapLoader has no maps; the level plays without one");
    } else {
        _asyncOperation.Load(
            _allMaps[static_cast<size_t>(MapIndex(count, static_cast<int>(_allMaps.size())))]);
    }
    PlayerPrefs::SetInt(kCountPlay, count + 1);
}

void MapLoader::OnDisable() {
    _asyncOperation.Release();
}

}  // namespace Game1
