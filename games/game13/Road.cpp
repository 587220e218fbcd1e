// The road's hazards, jump pads and guards.
#include "games/game13/Road.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "games/game13/Crowd.h"
#include "ui/skins/CharacterSkin.h"

#include <algorithm>
#include <cmath>

namespace Game13 {

// `t` is the finished fraction of the fall, from 0 to 1 over 0.35 s: a frame of 0.035 s adds 0.1,
// a tilt of 9 degrees. The cap at 1 keeps a long frame from tipping past 90. The yaw is passed in
// because setting the angles replaces all three.
void FallOver(Transform& body, float& t, float yaw) {
    constexpr float kSeconds = 0.35f;
    t = std::min(1.0f, t + Time::deltaTime / kSeconds);
    body.SetEulerAngles({-90 * t, yaw, 0});
}

// The fallen share one grey material, so changing it would recolour them together.
void GreyOut(const std::vector<MeshRenderer*>& parts) {
    const std::shared_ptr<Material>& grey = CharacterSkin::SharedGrayMaterial();
    for (MeshRenderer* r : parts)
        r->SetMaterial(grey);
}

void PlaceWalk::Begin(Transform& body, const Vector3& place, const Vector3& faceTowards) {
    walking = true;
    seconds = 0;
    dest = place;
    face = faceTowards;
    Vector3 to = place - body.position();
    to.y = 0;
    // Height is left out so the body stays upright. A place directly underfoot gives no direction,
    // and the old heading is kept.
    if (Vec3::SqrMagnitude(to) > 1e-8f) body.SetRotation(Quat::LookRotation(Vec3::Normalized(to)));
}

bool PlaceWalk::Step(Transform& body, float speed, float stopDistance, float dt) {
    if (!walking) return false;
    seconds += dt;
    // Whichever comes first ends the walk, the 2 s limit or the stop distance. The body then stays
    // where it is, without snapping to `dest`.
    if (seconds < 2 && Vec3::Distance(body.position(), dest) >= stopDistance) {
        body.SetPosition(Vec3::MoveTowards(body.position(), dest, speed * dt));
        return false;
    }
    walking = false;
    Vector3 to = face - body.position();
    to.y = 0;
    if (Vec3::SqrMagnitude(to) > 1e-8f) body.SetRotation(Quat::LookRotation(Vec3::Normalized(to)));
    return true;
}

// Start sets `in` to 0, so the first step fires at once and later ones wait a full period. The
// timer runs on without an animator.
void FightLoop::Step(Animator* animator, float dt) {
    if (!on) return;
    in -= dt;
    if (in > 0) return;
    if (animator) animator->SetTrigger("RndFight");
    in = period;
}

// ---- harmful objects

bool Harmful::Touches(const Vector3& feet, float memberRadius) const {
    const Vector3 at = transform()->position();
    switch (shape) {
        case Shape::Below:
            return feet.y < at.y;
        case Shape::Ball: {
            Vector3 d = feet - at;
            d.y = 0;
            // Distance is measured on the ground: radii of 0.6 and 0.5 touch below 1.1. A jumper
            // clears the blade once its feet are 1.5 above the rim.
            return Vec3::Magnitude(d) < radius + memberRadius && feet.y < at.y + radius + 1.5f;
        }
        case Shape::Bar: {
            Vector3 f = transform()->forward();
            f.y = 0;
            Vector3 d = feet - at;
            d.y = 0;
            // Finds the nearest point on the bar. Clamping makes a member behind the pivot measure
            // to the pivot, and one past the end to the tip.
            const float along = std::clamp(Vec3::Dot(d, f), 0.0f, length);
            return Vec3::Magnitude(d - f * along) < radius + memberRadius && feet.y < at.y + 1.5f;
        }
    }
    return false;
}

void Saw::Start() {
    center = transform()->position();
    currentTarget = center + pointA;
}

void Saw::Update() {
    if (!sawMoveable) return;
    const float step = moveSpeed * Time::deltaTime;
    // The target switches once it is within one step, and the same frame already moves back. At 3
    // units a second and 1/60 s, the blade turns within 0.05 of the end.
    if (Vec3::Distance(sawMoveable->position(), currentTarget) <= step)
        currentTarget = Vec3::Equal(currentTarget, center + pointA) ? center + pointB : center + pointA;
    sawMoveable->SetPosition(Vec3::MoveTowards(sawMoveable->position(), currentTarget, step));
}

void Spiner::Update() {
    // The small turn is multiplied from the left, so it goes about the world axis: 120 degrees a
    // second is 2 degrees in 1/60 s.
    if (!pivot) return;
    pivot->SetRotation(Quat::AngleAxis(rotateSpeed * static_cast<float>(direction) * Time::deltaTime, axis) *
                       pivot->rotation());
}

bool JumpArea::Contains(const Vector3& feet) const {
    const Vector3 d = feet - transform()->position();
    // The extra 0.5 in height catches feet slightly above or below the pad: a half height of 0.1
    // accepts 0.6 either way.
    return std::abs(d.x) <= half.x && std::abs(d.z) <= half.z && d.y <= half.y + 0.5f && d.y >= -half.y - 0.5f;
}

// ---- road guards

Transform* EnemyFightForward::Body() const {
    return transform();
}

void EnemyFightForward::Start() {
    negativeAngle = -detectAngle / 2;
    positiveAngle = detectAngle / 2;
}

bool EnemyFightForward::CheckInFieldOfView(const Transform& body) const {
    Vector3 to = body.position() - transform()->position();
    to.y = 0;
    const float dist = Vec3::Magnitude(to);
    if (dist > detectRadius) return false;
    // At the same spot there is no direction to measure, so the body counts as seen.
    if (dist < 1e-4f) return true;
    const float angle = Vec3::SignedAngle(transform()->forward(), to, transform()->up());
    return angle >= negativeAngle && angle <= positiveAngle;
}

// The first knock counts and later ones return early. The heading is stored before the tilt
// begins, and setting _fallT to 0 lets Update play the fall.
void EnemyFightForward::ReceiveKnockBack(float) {
    if (_down) return;
    _down = true;
    GreyOut(greyParts);
    if (animator) animator->SetEnabled(false);
    _fallYaw = transform()->eulerAngles().y;
    if (MembersManager* m = MembersManager::I()) m->Bleed(transform()->position());
    _fallT = 0;
}

void EnemyFightForward::Attack() {
    if (animator) animator->SetTrigger("RndFight");
}

// A guard searches, chases, attacks once, and falls when knocked back. Inactive steering stops the
// search but not a chase already begun.
void EnemyFightForward::Update() {
    if (_down) {
        if (_fallT < 1) FallOver(*transform(), _fallT, _fallYaw);
        return;
    }
    MembersManager* manager = MembersManager::I();
    const PlayerController* p = PlayerController::I();
    if (!manager) return;
    if (!isFoundMember) {
        if (!p || !p->IsActive) return;
        bool seen = false;
        for (const MemberFighting* f : manager->ListFighting())
            seen = seen || CheckInFieldOfView(*f->Body());
        if (!seen) return;
        // The manager picks the opponent, who need not be the member seen. If it has none to give,
        // the guard searches again next frame.
        _target = manager->TakeMemberToFight();
        if (!_target) return;
        isFoundMember = true;
        if (animator) animator->SetBool("IsRun", true);
        _target->FightFoward(this);
        return;
    }
    if (_attacked || !_target) return;
    Transform& body = *transform();
    Vector3 to = _target->Body()->position() - body.position();
    to.y = 0;
    const float dt = Time::deltaTime;
    // With a radius of 1 the guard stops 3 units from its target and attacks from there.
    if (Vec3::Magnitude(to) > radius + 2) {
        body.SetPosition(body.position() + Vec3::Normalized(to) * (speedForward * dt));
        body.SetRotation(Quat::Slerp(body.rotation(), Quat::LookRotation(Vec3::Normalized(to)),
                                     std::clamp(2 * dt, 0.0f, 1.0f)));
        return;
    }
    if (animator) animator->SetBool("IsRun", false);
    Attack();
    _attacked = true;
}

}  // namespace Game13
