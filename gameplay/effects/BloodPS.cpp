// Blood pool placement and freezing on real-time waits.
#include "gameplay/effects/BloodPS.h"

#include "engine/base/Assets.h"
#include "engine/base/Log.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "gameplay/effects/BloodDecal.h"
#include "gameplay/effects/EffectPrefab.h"

#include <optional>
#include <vector>

namespace {

/// Height of a pool laid on the ground: just above it, so it never sinks into the floor.
constexpr float kGroundHeight = 0.01f;
/// Seconds a raised pool plays before it freezes.
constexpr float kRaisedPauseAfter = 1.0f;

}  // namespace

void BloodPS::Awake() {
    if (!ps) ps = GetComponentInChildren<ParticleSystem>(true);
    if (!pool) pool = GetComponentInChildren<BloodDecal>(true);
    if (!ps) Debug::LogWarning("BloodPS on '{}': no particle system to show", name());
    // Collects the systems at wake-up, so the first show does not have to search the hierarchy.
    Systems();
}

const std::vector<Ref<ParticleSystem>>& BloodPS::Systems() {
    // The list is refilled only when `ps` points at another system than last time: a newly
    // assigned `ps` is picked up on the next call, but systems added later under the same `ps` are
    // not.
    if (_systemsOf == ps.get()) return _systems;
    _systemsOf = ps.get();
    _systems.clear();
    if (ps)
        for (ParticleSystem* s : ps->gameObject()->GetComponentsInChildren<ParticleSystem>(true))
            _systems.emplace_back(s);
    return _systems;
}

Vector3 BloodPS::Target::Read() const {
    return transform ? transform->position() : position;
}

// Saves the position at the call as the fallback for a transform destroyed during the delay. A
// null `t` leaves it at (0, 0, 0), so `Show` then puts the pool at (0, 0.01, 0).
BloodPS::Target BloodPS::Of(Transform* t) {
    Target target;
    target.transform = t;
    if (t) target.position = t->position();
    return target;
}

void BloodPS::Show(Transform* target, float delay) {
    // The -1 tells `ShowRoutine` not to pause; the 0 height goes unused, since `Ground` sets its
    // own.
    Begin(Of(target), delay, Height::Ground, 0, -1);
}

void BloodPS::Show(const Vector3& target, float delay) {
    Begin({nullptr, target}, delay, Height::Ground, 0, -1);
}

void BloodPS::ShowYOffsetAndPause(Transform* target, float yOffset) {
    Begin(Of(target), 0, Height::Raised, yOffset, kRaisedPauseAfter);
}

void BloodPS::ShowYOffsetAndPause(const Vector3& target, float yOffset) {
    Begin({nullptr, target}, 0, Height::Raised, yOffset, kRaisedPauseAfter);
}

void BloodPS::ShowAndPause(Transform* target, float delay, float yOffset, float pauseTime) {
    // A negative `pauseTime` is raised to 0, because `ShowRoutine` takes a negative value as no
    // pause at all.
    Begin(Of(target), delay, Height::Fixed, yOffset, std::max(0.0f, pauseTime));
}

void BloodPS::ShowAndPause(const Vector3& target, float delay, float yOffset, float pauseTime) {
    Begin({nullptr, target}, delay, Height::Fixed, yOffset, std::max(0.0f, pauseTime));
}

void BloodPS::Stop() {
    StopAllCoroutines();
    Clear();
}

void BloodPS::Begin(const Target& target, float delay, Height height, float y, float pauseAfter) {
    // The effect may sit switched off between uses; its waits need it on.
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
    // Running waits are stopped first: one left from an earlier show would still move or pause the
    // effect in the middle of the new one.
    StopAllCoroutines();
    Clear();
    if (!gameObject()->activeInHierarchy()) {
        Debug::LogWarning("BloodPS on '{}': its parent is switched off; the blood is not shown", name());
        return;
    }
    StartCoroutine(ShowRoutine(target, delay, height, y, pauseAfter));
}

// `target` is taken by value because the coroutine outlives the call that started it.
Routine BloodPS::ShowRoutine(Target target, float delay, Height height, float y, float pauseAfter) {
    if (delay > 0) co_await WaitRealtime(delay);
    Vector3 at = target.Read();
    switch (height) {
        case Height::Ground:
            at.y = kGroundHeight;
            break;
        case Height::Raised:
            // A target at y 1.2 with `y` 0.3 ends up at 1.5 here, where `Fixed` would give 0.3.
            at.y += y;
            break;
        case Height::Fixed:
            at.y = y;
            break;
    }
    transform()->SetPosition(at);
    Play();
    if (pauseAfter < 0) co_return;
    // With 0 the pause follows the play at once; with a `delay` of 0.5 and 2 here, it comes 2.5 s
    // after the call.
    if (pauseAfter > 0) co_await WaitRealtime(pauseAfter);
    Pause();
}

void BloodPS::Clear() {
    for (const Ref<ParticleSystem>& s : Systems())
        if (s) s->Stop(ParticleStopBehavior::StopEmittingAndClear);
    if (pool) pool->Hide();
}

void BloodPS::Play() {
    for (const Ref<ParticleSystem>& s : Systems())
        if (s) s->Play();
    if (pool) pool->Show();
}

void BloodPS::Pause() {
    for (const Ref<ParticleSystem>& s : Systems())
        if (s) s->Pause();
    if (pool) pool->Freeze();
}

PrefabBuilder BloodPS::Prefab() {
    Json layers = Json::array({"blood_pool"});
    auto json = Assets::LoadJson("effects/effects.json");
    const Json* blood = nullptr;
    if (json && json->is_object())
        if (auto b = json->find("blood"); b != json->end() && b->is_object()) blood = &*b;
    if (blood && blood->contains("particles") && (*blood)["particles"].is_array() &&
        !(*blood)["particles"].empty()) {
        layers = (*blood)["particles"];
    } else {
        Debug::LogWarning("BloodPS: effects/effects.json names no \"blood\" particles; \"blood_pool\" used");
    }
    // The systems must not play on enable, since `Begin` may switch the object on well before the
    // delay ends.
    PrefabBuilder particles = EffectPrefab::ParticlesFromData("BloodPS", layers, false);
    std::optional<BloodDecalDef> decal;
    if (blood && blood->contains("pool")) decal = BloodDecalDef::FromJson((*blood)["pool"]);
    // The captures are copies, because `json` and the `blood` pointer into it end with this
    // function while the builder lives on.
    return [particles, decal](Transform* parent) {
        GameObject* root = particles(parent);
        if (decal) BloodDecal::Build(root->transform(), *decal);
        // Added after the systems and the pool, so its `Awake` finds both under the root.
        root->AddComponent<BloodPS>();
        return root;
    };
}
