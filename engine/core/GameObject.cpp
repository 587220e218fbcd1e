// GameObject creation, activation, lookups and instantiation.
#include "engine/core/GameObject.h"

#include "engine/base/Expect.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

#include <algorithm>

// Builds objects, links them into the scene hierarchy and switches them on or off. Create gives
// ownership to the engine and wires the transform; Attach adds further components and wakes them
// at once unless the object is inactive or a build is open. The Instantiate overloads run a prefab
// builder between BeginBuild and EndBuild, then hand the finished tree to ActivateTree. Lookups
// pass a visitor down the hierarchy, and its false return ends the walk.
GameObject::GameObject(std::string n) : name(std::move(n)) {}

GameObject::~GameObject() {
    // Components go in reverse order of addition; the transform (first) goes last.
    while (!components_.empty())
        components_.pop_back();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    Engine* engine = Engine::Current();
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* g = owned.get();
    // Ownership passes to the engine here; g stays valid because moving a unique_ptr leaves the
    // object itself in place.
    engine->RegisterObject(std::move(owned));
    auto t = std::make_unique<Transform>();
    g->transform_ = t.get();
    t->gameObject_ = g;
    // The transform bypasses Attach, so its owner link and awoken flag are set by hand.
    t->awoken_ = true;
    g->components_.push_back(std::move(t));
    Scene* scene = parent ? parent->gameObject()->scene_ : engine->TargetScene();
    g->scene_ = scene;
    if (parent) {
        g->transform_->parent_ = parent;
        parent->children_.push_back(g->transform_);
        // activeSelf_ starts true, so a new child's hierarchy state is simply its parent's.
        g->activeInHierarchy_ = parent->gameObject()->activeInHierarchy_;
    } else {
        scene->roots_.push_back(g);
        g->activeInHierarchy_ = true;
    }
    if (g->activeInHierarchy_) g->everActive_ = true;
    engine->MarkHierarchyDirty();
    return g;
}

GameObject* GameObject::parentObject() const {
    return transform_->parent() ? transform_->parent()->gameObject() : nullptr;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(c));
    Engine* engine = Engine::Current();
    engine->MarkHierarchyDirty();
    // During a build the component is only stored, so a builder can finish configuring it before
    // Awake runs.
    if (!activeInHierarchy_ || engine->building()) return;
    raw->awoken_ = true;
    raw->Awake();
    // Awake can run arbitrary code that disables the component, deactivates the object or enables
    // the component early, so each condition is read again after it.
    if (raw->enabled_ && !raw->enableCalled_ && activeInHierarchy_ && !raw->destroyed_) {
        raw->enableCalled_ = true;
        raw->OnEnable();
        engine->QueueStart(raw);
    }
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    GameObject* parent = parentObject();
    // Under an inactive parent only the object's own flag changes: SetActive(true) leaves
    // activeInHierarchy_ false.
    if (parent && !parent->activeInHierarchy_) return;
    Engine::Current()->PropagateActive(this, value);
}

bool GameObject::CollectInChildren(const std::function<bool(Component*)>& visit, bool includeInactive) const {
    // Returning true skips this subtree but lets the walk go on to siblings; false would end the
    // whole search.
    if (!includeInactive && !activeInHierarchy_) return true;
    for (auto& c : components_)
        if (!c->markedForDestroy_ && !c->destroyed_ && !visit(c.get())) return false;
    for (Transform* child : transform_->children())
        if (!child->gameObject()->CollectInChildren(visit, includeInactive)) return false;
    return true;
}

void GameObject::DestroyRequested(float delay) {
    // Once the object is marked, further requests are dropped whatever their delay.
    if (markedForDestroy_) return;
    Engine::Current()->QueueDestroy(this, delay);
}

GameObject* GameObject::Instantiate(const PrefabBuilder& prefab, Transform* parent) {
    Engine* engine = Engine::Current();
    engine->BeginBuild();
    GameObject* root = prefab(parent);
    engine->EndBuild();
    if (!Expect(root != nullptr, "Instantiate: the prefab built nothing")) return nullptr;
    root->prefab_ = std::make_shared<PrefabBuilder>(prefab);
    // If a build is still open, as when one builder instantiates another prefab, activation is not
    // done here.
    if (!engine->building()) engine->ActivateTree(root);
    return root;
}

GameObject* GameObject::Instantiate(const PrefabBuilder& prefab, const Vector3& pos, const Quaternion& rot,
                                    Transform* parent) {
    Engine* engine = Engine::Current();
    engine->BeginBuild();
    GameObject* root = prefab(parent);
    if (root) {
        // Placed before activation, so Awake already sees the final pose; these are world values
        // even under a parent.
        root->transform()->SetPosition(pos);
        root->transform()->SetRotation(rot);
    }
    engine->EndBuild();
    if (!Expect(root != nullptr, "Instantiate: the prefab built nothing")) return nullptr;
    root->prefab_ = std::make_shared<PrefabBuilder>(prefab);
    if (!engine->building()) engine->ActivateTree(root);
    return root;
}

// The copy is a fresh run of the builder, not a duplicate of current state: only name, pose, local
// scale and active flag come from the original.
GameObject* GameObject::Instantiate(const GameObject* original, Transform* parent) {
    if (!Expect(original != nullptr, "Instantiate: the object to copy is null")) return nullptr;
    if (!Expect(original->prefab_ != nullptr,
                "Instantiate: '{}' was not made from a prefab and cannot be copied", original->name))
        return nullptr;
    Engine* engine = Engine::Current();
    std::shared_ptr<PrefabBuilder> prefab = original->prefab_;
    engine->BeginBuild();
    GameObject* root = (*prefab)(parent);
    if (root) {
        root->name = original->name + "(Clone)";
        Transform* t = root->transform();
        // With unrotated, unscaled parents, an original at local x = 1 under a parent at x = 10 is
        // copied to local x = 1 under a new parent, but to world x = 11 without one.
        if (parent) {
            t->SetLocalPosition(original->transform()->localPosition());
            t->SetLocalRotation(original->transform()->localRotation());
        } else {
            t->SetPosition(original->transform()->position());
            t->SetRotation(original->transform()->rotation());
        }
        t->SetLocalScale(original->transform()->localScale());
        // Uses the object's own flag, so an original hidden only by its parent yields a copy that
        // is itself switched on.
        root->SetActive(original->activeSelf_);
    }
    engine->EndBuild();
    if (!root) return nullptr;
    root->prefab_ = prefab;
    if (!engine->building()) engine->ActivateTree(root);
    return root;
}

GameObject* GameObject::Find(const std::string& name) {
    GameObject* found = nullptr;
    detail::ForEachLoadedComponent(
        [&](Component* c) {
            if (c->gameObject()->name == name && dynamic_cast<Transform*>(c)) found = c->gameObject();
            return found == nullptr;
        },
        false);
    return found;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
    GameObject* found = nullptr;
    detail::ForEachLoadedComponent(
        [&](Component* c) {
            if (c->gameObject()->tag_ == tag && dynamic_cast<Transform*>(c)) found = c->gameObject();
            return found == nullptr;
        },
        false);
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> out;
    detail::ForEachLoadedComponent(
        [&](Component* c) {
            // The walk visits components, not objects; matching only the Transform lists an object
            // with three components once instead of three times.
            if (c->gameObject()->tag_ == tag && dynamic_cast<Transform*>(c)) out.push_back(c->gameObject());
            return true;
        },
        false);
    return out;
}

void GameObject::DontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    if (obj->transform()->parent()) {
        Debug::LogWarning("DontDestroyOnLoad only works for root GameObjects: '{}'", obj->name);
        return;
    }
    Engine::Current()->MoveToSurvivors(obj);
}

void detail::ForEachLoadedComponent(const std::function<bool(Component*)>& visit, bool includeInactive) {
    Engine::Current()->ForEachComponent(visit, includeInactive);
}
