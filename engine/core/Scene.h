// Scenes built by registered builders, loaded by build index through held-back asynchronous operations.
#pragma once

#include "engine/base/Event.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class GameObject;
class Component;
class Scene;

using SceneBuilder = std::function<void(Scene&)>;

enum class LoadSceneMode { Single, Additive };

class Scene {
public:
    Scene(int buildIndex, std::string name) : buildIndex_(buildIndex), name_(std::move(name)) {}
    int buildIndex() const { return buildIndex_; }
    const std::string& name() const { return name_; }
    bool isLoaded() const { return loaded_; }
    /// Root objects in hierarchy order.
    const std::vector<GameObject*>& roots() const { return roots_; }
    /// First component of type T in this scene (active objects only unless asked), hierarchy order.
    template <class T>
    T* FindFirst(bool includeInactive = false) const;
    /// Every component of type T in this scene, hierarchy order.
    template <class T>
    std::vector<T*> FindAll(bool includeInactive = false) const;

private:
    friend class Engine;
    friend class GameObject;
    friend class Transform;
    int buildIndex_;
    std::string name_;
    bool loaded_ = false;
    bool survivors_ = false;
    std::vector<GameObject*> roots_;
};

/// A scene load in progress. Progress stops at 0.9 while activation is held back.
class AsyncOperation {
public:
    /// 0 at the request, 0.9 once loaded and waiting for activation, 1 when done.
    float progress = 0;
    bool isDone = false;
    /// The load failed (no such scene); `isDone` is true as well.
    bool failed = false;
    /// While false, the load waits at 0.9.
    bool allowSceneActivation = true;
    std::string error;
    /// Raised once, after activation (or failure).
    Event<AsyncOperation&> completed;
    /// The scene this operation loaded or unloads.
    Scene* scene = nullptr;

private:
    friend class Engine;
    int buildIndex = -1;
    LoadSceneMode mode = LoadSceneMode::Single;
    bool unload = false;
    int64_t requestFrame = 0;
};

class SceneManager {
public:
    /// Registers a scene builder under a build index (0 loading, 1 result, then the mini-games).
    static void Register(int buildIndex, std::string name, SceneBuilder builder);
    static bool IsRegistered(int buildIndex);
    static int sceneCountInBuildSettings();
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                          LoadSceneMode mode = LoadSceneMode::Additive);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene* scene);
    static Scene* GetActiveScene();
    static int sceneCount();
    /// Loaded scenes, in load order (the scene of surviving objects is not among them).
    static Scene* GetSceneAt(int index);
    /// Raised after a scene has been built and its objects woken.
    static StaticEvent<Scene&> sceneLoaded;
    static StaticEvent<Scene&> sceneUnloaded;
};

#include "engine/core/GameObject.h"

template <class T>
T* Scene::FindFirst(bool includeInactive) const {
    for (GameObject* root : roots_)
        if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Scene::FindAll(bool includeInactive) const {
    std::vector<T*> out;
    for (GameObject* root : roots_) {
        auto part = root->GetComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}
