// One member of a team on the rope: pulls, falls off the platform's edge, cheers or is thrown down.
#pragma once

#include "engine/core/Component.h"

class Animator;
class Collider;
class RagdollControl;

namespace Game5 {

class Game5Character : public Component {
public:
    bool _isFall = false;
    /// Which pulling pose: the right-hand one or the left-hand one.
    bool _isRightSide = false;
    Animator* _animator = nullptr;
    /// Built the first time the figure goes limp: a team of live ragdolls would move a kinematic body per
    /// bone with the rope every step.
    RagdollControl* _ragdollControl = nullptr;
    /// Fell off the platform.
    bool _isOut = false;
    /// Newtons on every body along (forward + up) in the figure's own axes when it loses on its feet.
    float _losePushForce = 2000;
    /// Where a fallen member is put so that it stops moving with the rope (the controller's object).
    Transform* _outParent = nullptr;

    /// Ragdoll off, the pulling pose of its side.
    void StartPull();
    /// Off the platform: animator off, ragdoll on, a scream; once.
    void Fall();
    void Win();
    /// Animator off, ragdoll on, and a push unless it already fell off.
    void Lose();

    /// The feet left a volume: off the platform when it is the "Ground" one.
    void FeetLeft(Collider* other);

protected:
    void Awake() override;

private:
    void GoLimp();
};

/// The member's feet volume, on an object of its own: physics tells every component of a trigger's object
/// each step, so the sensor keeps that list short and passes the one event that matters on.
class FeetSensor : public Component {
public:
    Game5Character* character = nullptr;

protected:
    void OnTriggerExit(Collider* other) override;
};

}  // namespace Game5
