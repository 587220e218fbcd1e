// A computer character: a seeker that chases on the navigation mesh, or a hider that wanders it.
#pragma once

#include "engine/base/Math.h"
#include "games/game14/CharacterController.h"

class NavMeshAgent;

namespace Game14 {

class PlayerAIController : public CharacterController {
public:
    NavMeshAgent* _agent = nullptr;
    /// How far the next walk point may be on x and z, world units.
    float _walkPointRange = 9;
    Vector3 _walkPoint{0, 0, 0};
    bool _walkPointSet = false;
    bool _isPaused = false;
    /// The seeker had a target at the look before this frame's.
    bool _isFoundTarget = false;

    /// Chases: heads for the mesh near `target` and turns toward it.
    void FoundTarget(CharacterController* target) override;
    /// Caged: the agent stops where it stands.
    void FoundIt() override;
    /// Freed: the agent walks on from where it was caught.
    void Save() override;
    void StopAction() override;

protected:
    void Start() override;
    void Update() override;

private:
    void Patrolling();
    void TurnToward(const Vector3& point);
    void SetRun(bool on);
    /// The mesh point the agent is sent to.
    Vector3 _sampled{0, 0, 0};
    /// Game times of a pause's stand-still and of its end.
    double _standAt = -1;
    double _resumeAt = 0;
};

}  // namespace Game14
