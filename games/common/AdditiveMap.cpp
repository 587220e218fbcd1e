// Loading and releasing additive map scenes without ever unloading a scene by a stale pointer.
#include "games/common/AdditiveMap.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

// Tracks one additive map from the load request to its unload. Load starts the operation, and its
// completion handler plants a MapAnchor in the new scene; from then on the scene is looked up
// through that anchor instead of a stored pointer. Release marks the state and unloads through the
// anchor if there is one.
struct AdditiveMap::State {
    std::string name;
    std::shared_ptr<AsyncOperation> load;
    Connection completed;
    Ref<MapAnchor> anchor;
    bool released = false;

    void UnloadThroughAnchor() {
        MapAnchor* a = anchor.get();
        // A release operation already stored on the anchor means the unload was requested, so
        // calling Release twice queues it once.
        if (!a || a->releaseOp) return;
        Scene* s = a->gameObject()->scene();
        if (!s || !s->isLoaded()) return;
        a->releaseOp = SceneManager::UnloadSceneAsync(s);
    }
};

AdditiveMap::AdditiveMap() = default;

AdditiveMap::~AdditiveMap() {
    if (state_) state_->completed.Disconnect();
}

void AdditiveMap::Load(const std::string& sceneName) {
    Release();
    auto state = std::make_shared<State>();
    state->name = sceneName;
    state->load = SceneManager::LoadSceneAsync(sceneName, LoadSceneMode::Additive);
    // The state owns the operation and the operation owns this handler, so a strong reference here
    // would be a cycle that keeps all of them alive.
    std::weak_ptr<State> weak = state;
    state->completed = state->load->completed.Connect([weak](AsyncOperation& op) {
        auto s = weak.lock();
        if (!s) return;
        if (op.failed || !op.scene) {
            Debug::LogWarning("Map '{}' did not load ({}); the level goes on without it", s->name, op.error);
            return;
        }
        if (op.scene->roots().empty()) {
            Debug::LogWarning("Map '{}' has no objects; nothing to show", s->name);
            return;
        }
        // Parenting to one of the map's own roots puts the anchor in the map's scene, where it
        // dies with it.
        GameObject* anchor = GameObject::Create("MapAnchor", op.scene->roots().front()->transform());
        s->anchor = anchor->AddComponent<MapAnchor>();
        // A release made during the load found no anchor and unloaded nothing, so it is carried
        // out here.
        if (s->released) s->UnloadThroughAnchor();
    });
    state_ = std::move(state);
}

void AdditiveMap::Release() {
    if (!state_) return;
    state_->released = true;
    state_->UnloadThroughAnchor();
}

bool AdditiveMap::isLoaded() const {
    return scene() != nullptr;
}

Scene* AdditiveMap::scene() const {
    if (!state_ || state_->released) return nullptr;
    MapAnchor* a = state_->anchor.get();
    if (!a) return nullptr;
    Scene* s = a->gameObject()->scene();
    return s && s->isLoaded() ? s : nullptr;
}

const std::string& AdditiveMap::name() const {
    static const std::string none;
    return state_ ? state_->name : none;
}

void MapAnchor::OnDestroy() {
    // The scene is going (by this release or by a scene replacement): the queued release must not
    // look for it again once it is freed.
    if (releaseOp && !releaseOp->isDone) releaseOp->scene = nullptr;
}
