// The level list as the app filters it: authored order, unregistered scenes left out.
#include "bench/GameLevels.h"

#include "app/lib/SceneRegistry.h"
#include "core/GameConfig.h"
#include "core/SceneKit.h"
#include "engine/core/Engine.h"

std::vector<int> GameLevels::Existing() {
    Engine engine;
    RegisterGameScenes(engine);
    SceneKit::EnsurePersistentManagers();
    std::vector<int> levels;
    if (GameConfig* config = GameConfig::I()) {
        for (int id : config->GameSceneIDs())
            if (id > SceneKit::kResultScene && engine.IsSceneRegistered(id)) levels.push_back(id);
    }
    return levels;
}
