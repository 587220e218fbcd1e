// Candy pieces breaking and coming back, and the shape that holds them.
#include "games/game3/Dalgona.h"

#include "core/result/UIButtonRevive.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/spline/Spline.h"
#include "games/common/Feedback.h"

namespace Game3 {

namespace {

constexpr float kOutBreakDistance = 0.125f;
constexpr float kInBreakDistance = 0.075f;

void PlayFx(CategorySound sound) {
    Feedback::Sfx(sound);
}

/// Moves the piece `distance` along the direction of its contact sphere's centre, in its parent's space
/// (pieces rest at the candy's origin, unturned and unscaled, so the centre is a direction from it).
void Displace(Transform* t, const SphereCollider* sphere, float distance) {
    if (!sphere) return;
    const Vector3 c = sphere->center();
    if (glm::length(c) < 0.00001f) return;
    t->SetLocalPosition(t->localPosition() + glm::normalize(c) * distance);
}

}  // namespace

void DalgonaPartOut::Awake() {
    if (!_sphereCollider) _sphereCollider = GetComponent<SphereCollider>();
}

void DalgonaPartOut::Break() {
    PlayFx(CategorySound::Fx_BreakPartOut);
    Displace(transform(), _sphereCollider, kOutBreakDistance * static_cast<float>(_dirrr));
    _broken = true;
}

void DalgonaPartOut::DisbaleCollider() {
    if (_sphereCollider) _sphereCollider->SetEnabled(false);
}

void DalgonaPartIn::Awake() {
    if (!_sphereCollider) _sphereCollider = GetComponent<SphereCollider>();
}

void DalgonaPartIn::Break() {
    PlayFx(CategorySound::Fx_BreakPartIn);
    Displace(transform(), _sphereCollider, kInBreakDistance * static_cast<float>(_dirrr));
}

void DalgonaPartIn::Renew() {
    transform()->SetLocalPosition(Vec3::zero);
}

void Dalgona::Awake() {
    Collect();
}

void Dalgona::Collect() {
    if (_collected) return;
    _collected = true;
    _dalgonaPartOuts = gameObject()->GetComponentsInChildren<DalgonaPartOut>(true);
    _dalgonaPartIns = gameObject()->GetComponentsInChildren<DalgonaPartIn>(true);
    _numberPartOut = static_cast<int>(_dalgonaPartOuts.size());
    _path = GetComponent<Spline>();
}

void Dalgona::Start() {
    // The offer and the shape end with the scene; the connection goes with the shape all the same.
    if (UIButtonRevive* revive = UIButtonRevive::I())
        _revive = revive->OnRevive.Connect([this] { OnRevive(); });
}

void Dalgona::OnDestroy() {
    _revive.Disconnect();
}

void Dalgona::RenewMain() {
    for (DalgonaPartIn* p : _dalgonaPartIns)
        p->Renew();
}

void Dalgona::BreakAll() {
    for (DalgonaPartOut* p : _dalgonaPartOuts)
        p->Break();
    for (DalgonaPartIn* p : _dalgonaPartIns)
        p->Break();
}

void Dalgona::OnRevive() {
    RenewMain();
}

}  // namespace Game3
