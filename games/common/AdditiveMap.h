// A map scene loaded additively beside a mini-game's scene and released by the component that asked for it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <memory>
#include <string>

class AsyncOperation;
class Scene;

/// Holds one additive map. The scene is reached through an anchor object inside the map itself, so a
/// release that is still queued when a single-mode load replaces every scene finds nothing to unload
/// instead of a freed scene.
class AdditiveMap {
public:
    AdditiveMap();
    ~AdditiveMap();
    AdditiveMap(const AdditiveMap&) = delete;
    AdditiveMap& operator=(const AdditiveMap&) = delete;

    /// Starts loading the map scene of that name; any map held before is released first. A name that
    /// names no scene fails the load with a warning and leaves the game running.
    void Load(const std::string& sceneName);
    /// Unloads the map if it is still loaded (also while its load is pending: it goes once it is up).
    void Release();
    /// The map is loaded and up.
    bool isLoaded() const;
    /// The map's scene while it is loaded, else null.
    Scene* scene() const;
    const std::string& name() const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

/// Lives in the map scene; forgets a pending release of its scene when the scene goes some other way.
class MapAnchor : public Component {
public:
    std::shared_ptr<AsyncOperation> releaseOp;

protected:
    void OnDestroy() override;
};
