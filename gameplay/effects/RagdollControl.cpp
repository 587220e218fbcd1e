// The ragdoll switch: kinematic, collider-less bodies that follow the animator, or a free-falling body.
#include "gameplay/effects/RagdollControl.h"

#include "engine/anim/Animator.h"
#include "engine/base/Expect.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

// Switches a figure's bodies and colliders between following the animator and free simulation, and
// puts fallen figures to sleep. Awake collects the parts and their rest poses, then ActiveRagdoll
// applies a state. While ragdolled, Update samples the root's position and links a control that
// has come to rest into one list shared by all controls, headed here. The list holds raw pointers,
// so a control has to unlink itself through LeaveSettled before it dies.
RagdollControl* RagdollControl::settledHead_ = nullptr;

RagdollControl::~RagdollControl() {
    LeaveSettled();
}

void RagdollControl::JoinSettled() {
    if (settled_) return;
    settled_ = true;
    settledPrev_ = nullptr;
    settledNext_ = settledHead_;
    if (settledHead_) settledHead_->settledPrev_ = this;
    settledHead_ = this;
}

// Does nothing when not linked, so callers need no check of their own. With A, B, C linked,
// removing B joins A and C; removing A finds no previous control, so the head moves on to B.
void RagdollControl::LeaveSettled() {
    if (!settled_) return;
    settled_ = false;
    if (settledPrev_) {
        settledPrev_->settledNext_ = settledNext_;
    } else {
        settledHead_ = settledNext_;
    }
    if (settledNext_) settledNext_->settledPrev_ = settledPrev_;
    settledPrev_ = settledNext_ = nullptr;
}

void RagdollControl::SleepBodies() {
    for (const Ref<Rigidbody>& rb : _rigidbodys)
        if (rb && !rb->IsSleeping()) rb->Sleep();
}

void RagdollControl::Awake() {
    _myAnim = GetComponent<Animator>();
    const GameObject* root = _rootIK ? _rootIK->gameObject() : gameObject();
    for (Rigidbody* rb : root->GetComponentsInChildren<Rigidbody>(true)) {
        _rigidbodys.emplace_back(rb);
        _originPoses.push_back(rb->transform()->localPosition());
        _originRotations.push_back(rb->transform()->localRotation());
    }
    for (Collider* c : root->GetComponentsInChildren<Collider>(true))
        _colliders.emplace_back(c);
    if (_rigidbodys.empty())
        Debug::LogWarning("RagdollControl on '{}': no rigid bodies under its root", name());
    // Comes last because ActiveRagdoll works through the lists and the animator reference filled
    // above.
    ActiveRagdoll(enableOnAwkae);
}

void RagdollControl::ActiveRagdoll(bool b) {
    LeaveSettled();
    _isRagdoll = b;
    _settleClock = 0;
    // Dropping the count makes the old trail unusable: a new fall needs a full ring of fresh looks
    // before it can be called still.
    _settleLooks = 0;
    for (const Ref<Rigidbody>& rb : _rigidbodys) {
        if (!rb) continue;
        rb->SetKinematic(!b);
        rb->SetVelocity(Vec3::zero);
        rb->SetAngularVelocity(Vec3::zero);
    }
    for (const Ref<Collider>& c : _colliders)
        if (c) c->SetEnabled(b);
    if (_myAnim) _myAnim->SetEnabled(!b);
    if (b) return;
    // Rotations too: parts the animator does not drive would otherwise keep the pose they fell in.
    for (size_t i = 0; i < _rigidbodys.size(); ++i) {
        // A body that is gone keeps its slot, so index i still matches the pose recorded for it.
        if (!_rigidbodys[i]) continue;
        Transform* t = _rigidbodys[i]->transform();
        t->SetLocalPosition(_originPoses[i]);
        t->SetLocalRotation(_originRotations[i]);
    }
}

void RagdollControl::Update() {
    if (!_isRagdoll || settleSeconds <= 0 || !_rootIK) {
        LeaveSettled();
        return;
    }
    _settleClock += Time::deltaTime;
    // With 0.5 s and 5 looks the step is 0.1 s; the slack lets a clock standing at 0.09995 count
    // as due.
    if (_settleClock + 1e-4f < settleSeconds / kSettleLooks) return;  // frame jitter
    _settleClock = 0;
    constexpr int ring = kSettleLooks + 1;
    _settleNewest = (_settleNewest + 1) % ring;
    _settleTrail[static_cast<size_t>(_settleNewest)] = _rootIK->position();
    if (_settleLooks < ring) ++_settleLooks;
    if (_settleLooks < ring) return;  // not yet `settleSeconds` of looks
    // The slot after the newest is the oldest in a full ring: with the newest in slot 2 of six,
    // slot 3 was written five looks earlier.
    const Vector3& then = _settleTrail[static_cast<size_t>((_settleNewest + 1) % ring)];
    const bool still =
        Vec3::Distance(_settleTrail[static_cast<size_t>(_settleNewest)], then) < settleDistance;
    if (!still) {
        LeaveSettled();
        return;
    }
    // Joins before the sleep test, so a control already asleep is still in the list when another
    // one settles.
    JoinSettled();
    // Already asleep as a whole: the others were put to sleep with it, or woke since on their own.
    if (AllAsleep()) return;
    // The walk includes this control, and SleepBodies leaves the links alone, so the list holds
    // still meanwhile.
    for (RagdollControl* r = settledHead_; r; r = r->settledNext_)
        r->SleepBodies();
}

bool RagdollControl::AllAsleep() const {
    for (const Ref<Rigidbody>& rb : _rigidbodys)
        if (rb && !rb->IsSleeping()) return false;
    return true;
}

void RagdollControl::OnDisable() {
    LeaveSettled();
}

void RagdollControl::AddForce(const Vector3& force) {
    for (const Ref<Rigidbody>& rb : _rigidbodys)
        if (rb) rb->AddForce(force);
}

void RagdollControl::ChangeLayer(int layer) {
    if (!Expect(layer >= 0 && layer <= 31,
                "RagdollControl.ChangeLayer: layer {} is not 0..31; layers unchanged", layer))
        return;
    for (const Ref<Rigidbody>& rb : _rigidbodys)
        if (rb) rb->gameObject()->layer = layer;
}
