// An object in a scene: name, tag, layer, active flag, its components and its place in the hierarchy.
#pragma once

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class Scene;
class Transform;
class GameObject;

/// A template for objects: a builder that makes the object (and its children) under `parent`.
using PrefabBuilder = std::function<GameObject*(Transform* parent)>;

class GameObject : public Object {
public:
    /// Creates an active object in the scene being built (or the active scene), at the root or under
    /// `parent`.
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    ~GameObject() override;

    std::string name;
    int layer = 0;
    /// Part of the level's fixed geometry: navigation baking reads it.
    bool isStatic = false;

    const std::string& tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(const std::string& t) const { return tag_ == t; }

    Transform* transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    bool activeSelf() const { return activeSelf_; }
    /// Own flag and every ancestor's.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Switching on runs Awake and OnEnable of the newly active components before returning.
    void SetActive(bool value);

    template <class T, class... A>
    T* AddComponent(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->markedForDestroy_) return t;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->markedForDestroy_) out.push_back(t);
    }
    /// First in depth-first pre-order, this object included.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        CollectInChildren(
            [&](Component* c) {
                found = dynamic_cast<T*>(c);
                return found == nullptr;
            },
            includeInactive);
        return found;
    }
    /// Every match in depth-first pre-order, this object included.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(
            [&](Component* c) {
                if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
                return true;
            },
            includeInactive);
        return out;
    }
    /// This object's, else the nearest ancestor's.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->parentObject())
            if (T* t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    GameObject* parentObject() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// The object built from the prefab; active or not as the builder left it.
    static GameObject* Instantiate(const PrefabBuilder& prefab, Transform* parent = nullptr);
    /// Built at a position and rotation (world), under `parent` if given.
    static GameObject* Instantiate(const PrefabBuilder& prefab, const Vector3& pos, const Quaternion& rot,
                                   Transform* parent = nullptr);
    /// A copy of an object made from a prefab, keeping the template's active state.
    static GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
    /// The prefab this object was built from, if any.
    const PrefabBuilder* prefab() const { return prefab_.get(); }

    /// First active object with that name / tag in the loaded scenes.
    static GameObject* Find(const std::string& name);
    static GameObject* FindWithTag(const std::string& tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

    /// Keeps the object (a root) through single-mode scene loads.
    static void DontDestroyOnLoad(GameObject* obj);

    bool markedForDestroy() const { return markedForDestroy_; }

protected:
    void DestroyRequested(float delay) override;

private:
    friend class Engine;
    friend class Transform;
    friend class Scene;
    explicit GameObject(std::string n);
    void Attach(std::unique_ptr<Component> c);
    /// Visits components in depth-first pre-order until `visit` returns false.
    bool CollectInChildren(const std::function<bool(Component*)>& visit, bool includeInactive) const;

    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool markedForDestroy_ = false;
    bool everActive_ = false;
    Scene* scene_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::shared_ptr<PrefabBuilder> prefab_;
    size_t ownerIndex_ = 0;  // place in the engine's object list
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}

namespace detail {
/// Visits every component of the loaded scenes (surviving objects first) in hierarchy order, until false.
void ForEachLoadedComponent(const std::function<bool(Component*)>& visit, bool includeInactive);
}  // namespace detail

/// The first component of type T on an active object in the loaded scenes, in hierarchy order.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    T* found = nullptr;
    detail::ForEachLoadedComponent(
        [&](Component* c) {
            found = dynamic_cast<T*>(c);
            return found == nullptr;
        },
        includeInactive);
    return found;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    detail::ForEachLoadedComponent(
        [&](Component* c) {
            if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
            return true;
        },
        includeInactive);
    return out;
}
