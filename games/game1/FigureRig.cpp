// A figure shot and stood up again.
#include "games/game1/FigureRig.h"

#include "engine/anim/Animator.h"
#include "engine/base/Random.h"
#include "engine/core/Transform.h"
#include "gameplay/behaviours/TimedLife.h"
#include "gameplay/effects/BloodPS.h"
#include "gameplay/effects/RagdollBuilder.h"
#include "gameplay/effects/RagdollControl.h"
#include "ui/skins/CharacterSkin.h"

namespace Game1 {

namespace {
// Plays a figure's death and undoes it. Of collects the animator, skin and ragdoll, MakeSplash
// prepares a hidden effect at scene build, Shot passes the body from animation to physics, and
// StandUp passes it back. Missing parts are skipped, except that Shot tries to build a missing
// ragdoll.
constexpr float kSplashHeight = 1.3f;
constexpr float kSplashLifeSeconds = 3;
constexpr float kPushNewtons = 1000;
}  // namespace

FigureRig FigureRig::Of(GameObject* figure) {
    // Blood, pool, splash and ragdollLayer keep their defaults here; the owner sets them.
    FigureRig rig;
    if (!figure) return rig;
    rig.animator = figure->GetComponent<Animator>();
    rig.skin = figure->GetComponent<CharacterSkin>();
    rig.ragdoll = figure->GetComponent<RagdollControl>();
    return rig;
}

GameObject* FigureRig::MakeSplash(const PrefabBuilder& prefab) {
    GameObject* copy = prefab ? GameObject::Instantiate(prefab) : nullptr;
    if (!copy) return nullptr;
    copy->AddComponent<HideByTime>()->_timeHide = kSplashLifeSeconds;
    copy->SetActive(false);
    return copy;
}

void FigureRig::Shot(Transform* victim) {
    if (!victim) return;
    if (blood) blood->ShowYOffsetAndPause(victim, 1.0f);
    if (pool) pool->ShowAndPause(victim, 0.3f, 0.01f, 1.5f);
    if (skin) skin->ToGrayMaterial();
    if (splash) {
        splash->SetActive(false);  // a second shot within its life starts it again
        splash->transform()->SetPosition(victim->position() + Vec3::up * kSplashHeight);
        splash->transform()->SetRotation(Quat::identity);
        splash->SetActive(true);
    }
    // The animator stops before the ragdoll starts, so the two do not both drive the bones.
    if (animator) animator->SetEnabled(false);
    // The built ragdoll is kept in the rig, so later shots and StandUp use the same one.
    if (!ragdoll) ragdoll = RagdollBuilder::Build(victim->gameObject());
    if (ragdoll && ragdollLayer >= 0) ragdoll->ChangeLayer(ragdollLayer);
    if (ragdoll) {
        ragdoll->ActiveRagdoll(true);
        const float r = Random::Range(-1.0f, 1.0f);
        // Facing +z with right along +x, r = 0.5 gives (-500, 0, -1000): backwards and to one
        // side.
        ragdoll->AddForce(-kPushNewtons * (victim->forward() + victim->right() * r));
    } else if (animator) {
        // Without a ragdoll the fall is the animation's.
        animator->SetEnabled(true);
        animator->CrossFade("Die", 0.1f);
    }
}

void FigureRig::StandUp() const {
    // Physics lets go before the animator takes over, the reverse of Shot.
    if (ragdoll) ragdoll->ActiveRagdoll(false);
    if (animator) animator->SetEnabled(true);
    if (skin) skin->ToDefaultMaterial();
    if (blood) blood->Stop();
    if (pool) pool->Stop();
}

}  // namespace Game1
