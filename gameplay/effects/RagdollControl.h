// Hands a character's skeleton from its animator to physics (a ragdoll that can be pushed) and back.
#pragma once

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <array>
#include <vector>

class Animator;
class Collider;
class Rigidbody;
class Transform;

/// Bodies and colliders are collected from `_rootIK` down (the skeleton), so the character's own movement
/// body and colliders on its root stay out of the switch; without a root the whole object is collected.
class RagdollControl : public Component {
public:
    /// `rootIK`: the skeleton's root; `enableOnAwake`: the ragdoll state applied at creation.
    explicit RagdollControl(Transform* rootIK = nullptr, bool enableOnAwake = false)
        : enableOnAwkae(enableOnAwake), _rootIK(rootIK) {}
    ~RagdollControl() override;
    RagdollControl(const RagdollControl&) = delete;
    RagdollControl& operator=(const RagdollControl&) = delete;

    /// The ragdoll state applied at creation.
    bool enableOnAwkae = false;
    /// While ragdolled: when the skeleton root moved less than `settleDistance` metres over the last
    /// `settleSeconds`, every body is put to sleep (a knock from outside wakes them), and with them every
    /// other ragdoll found still at its own last look: figures lying on each other sleep only together, as
    /// the physics wakes a whole touching group while any of it moves. 0 s: never.
    float settleDistance = 0.03f;
    float settleSeconds = 0.5f;

    /// The skeleton's root transform.
    Transform* RootIK() const { return _rootIK.get(); }

    /// True: every body simulated and colliding, the animator off. False: bodies kinematic, colliders off,
    /// the animator on, and each body's bone back at its recorded local pose (the root stays where it is).
    void ActiveRagdoll(bool b);
    /// The same force (newtons, applied over the next physics step) on every body.
    void AddForce(const Vector3& force);
    /// Puts every body's object on the layer (0..31).
    void ChangeLayer(int layer);

    /// The state last set by ActiveRagdoll.
    bool isRagdoll() const { return _isRagdoll; }
    const std::vector<Ref<Rigidbody>>& rigidbodys() const { return _rigidbodys; }
    const std::vector<Ref<Collider>>& colliders() const { return _colliders; }

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    Ref<Transform> _rootIK;
    std::vector<Ref<Rigidbody>> _rigidbodys;
    std::vector<Ref<Collider>> _colliders;
    /// Local position and rotation of each body's transform at creation, in `_rigidbodys` order.
    std::vector<Vector3> _originPoses;
    std::vector<Quaternion> _originRotations;
    Ref<Animator> _myAnim;
    bool _isRagdoll = false;
    /// Where the skeleton root was at the last looks, `settleSeconds / kSettleLooks` apart (a ring): the
    /// newest is compared with the one `settleSeconds` before it, so a figure that stops is put to sleep
    /// within a fraction of `settleSeconds`, not up to twice it.
    static constexpr int kSettleLooks = 5;
    std::array<Vector3, kSettleLooks + 1> _settleTrail{};
    int _settleLooks = 0;  // looks taken since the ragdoll went on, up to the ring's size
    int _settleNewest = 0;
    float _settleClock = 0;

    /// Every ragdoll found still at its last look, linked through the controls themselves (never allocates).
    void JoinSettled();
    void LeaveSettled();
    void SleepBodies();
    bool AllAsleep() const;
    static RagdollControl* settledHead_;
    RagdollControl* settledPrev_ = nullptr;
    RagdollControl* settledNext_ = nullptr;
    bool settled_ = false;
};
