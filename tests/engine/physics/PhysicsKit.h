// Physics test helpers: objects with bodies and colliders, whole physics steps, a callback journal.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/HeadlessEngine.h"

#include <algorithm>
#include <string>
#include <vector>

using Journal = std::vector<std::string>;

/// Writes "label.Event:otherTag" for every contact and trigger callback it receives.
class ContactProbe : public Component {
public:
    // The journal is borrowed and must outlive the probe. Several probes may share one, which then
    // records their callbacks in the order they arrive.
    ContactProbe(Journal* journal, std::string label) : journal_(journal), label_(std::move(label)) {}
    // The whole collision is copied, so a test can look at it after the step that reported it.
    void OnCollisionEnter(const Collision& c) override {
        lastEnter = c;
        Note("CollisionEnter", c.gameObject);
    }
    void OnCollisionStay(const Collision& c) override {
        // Stays are counted and not written to the journal, where repeated entries would bury the
        // enters and exits. Collisions and triggers share this one counter.
        ++stays;
        (void)c;
    }
    void OnCollisionExit(const Collision& c) override { Note("CollisionExit", c.gameObject); }
    void OnTriggerEnter(Collider* other) override { Note("TriggerEnter", other->gameObject()); }
    void OnTriggerStay(Collider*) override { ++stays; }
    void OnTriggerExit(Collider* other) override { Note("TriggerExit", other->gameObject()); }

    Collision lastEnter;
    int stays = 0;

private:
    void Note(const char* what, GameObject* other) {
        // The tag is read at the time of the callback, so changing it later does not alter the
        // entry. A probe labelled "ball" touching the floor writes "ball.CollisionEnter:Ground".
        journal_->push_back(label_ + "." + what + ":" + other->tag());
    }
    Journal* journal_;
    std::string label_;
};

/// Runs frames until `steps` more physics steps have run.
inline void RunSteps(HeadlessEngine& game, int steps) {
    // The target is relative to the steps already run, so calls can follow one another. The loop
    // ends only when the step count moves, so physics must be able to advance.
    const int64_t target = Time::fixedStepCount + steps;
    while (Time::fixedStepCount < target)
        game.engine().Step();
}

inline GameObject* MakeObject(const std::string& tag, const Vector3& position) {
    GameObject* g = GameObject::Create(tag);
    // The tag doubles as the object's name, and it is the tag that journal entries show.
    g->SetTag(tag);
    g->transform()->SetPosition(position);
    return g;
}

/// A static box whose top face is at y = 0, 20 by 20 wide.
inline GameObject* MakeFloor(const std::string& tag = "Ground") {
    // The centre lies half the height down: -0.5 + 1 / 2 = 0.
    GameObject* g = MakeObject(tag, {0, -0.5f, 0});
    g->AddComponent<BoxCollider>()->SetSize({20, 1, 20});
    return g;
}

// A ball of the default radius rests on MakeFloor with its centre at y = 0.5.
inline GameObject* MakeBall(const std::string& tag, const Vector3& position, float radius = 0.5f) {
    GameObject* g = MakeObject(tag, position);
    g->AddComponent<SphereCollider>()->SetRadius(radius);
    g->AddComponent<Rigidbody>();
    return g;
}

inline GameObject* MakeTrigger(const std::string& tag, const Vector3& position, const Vector3& size) {
    GameObject* g = MakeObject(tag, position);
    auto* box = g->AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetTrigger(true);
    return g;
}

// Matches whole entries, label and tag included, not parts of them.
inline int Count(const Journal& j, const std::string& entry) {
    return static_cast<int>(std::count(j.begin(), j.end(), entry));
}
