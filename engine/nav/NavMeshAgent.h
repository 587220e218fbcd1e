// A character that walks the navigation mesh: paths to a destination, steering, avoidance of other agents.
#pragma once

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/nav/NavMesh.h"

#include <cstdint>

class NavMeshWorld;

/// Agents are simulated in the "animators and agents" slot of the frame, after tweens and before
/// LateUpdate. Writing the object's position moves the agent there (kept on the mesh, destination kept);
/// `updatePosition` off lets the game drive the transform while the agent simulates on its own.
/// Commands on a disabled agent, or one that is not on the mesh, do nothing and log a warning.
class NavMeshAgent : public Component {
public:
    /// Top speed in metres per second.
    float speed = 3.5f;
    /// Turning speed in degrees per second (when `updateRotation` is on).
    float angularSpeed = 120.0f;
    /// Metres per second squared, for speeding up and braking.
    float acceleration = 8.0f;
    /// The agent brakes once the remaining distance is this many metres or less.
    float stoppingDistance = 0.0f;
    /// Metres; other agents keep this far from its centre.
    float radius = 0.5f;
    /// Metres; agents whose heights do not overlap do not avoid each other.
    float height = 2.0f;
    /// Metres from the mesh surface up to the object's position.
    float baseOffset = 0.0f;
    /// Areas this agent may walk: bits NavArea::Bit(area), NavMesh::AllAreas for all.
    int areaMask = NavMesh::AllAreas;
    /// The agent writes its simulated position into the transform.
    bool updatePosition = true;
    /// The agent turns the transform toward its velocity.
    bool updateRotation = true;

    /// Computes the path to the mesh point nearest `target` before returning: `pathPending` is false and
    /// `hasPath`, `remainingDistance` and `pathStatus` are valid at once. False (path cleared) when no
    /// path could be made.
    bool SetDestination(const Vector3& target);
    /// Clears the path; the agent brakes to a halt.
    void ResetPath();
    /// Places the agent at the mesh point nearest `position` and clears its path. False when there is no
    /// mesh near it.
    bool Warp(const Vector3& position);
    /// Moves the agent by `offset` (metres, world space) along the mesh surface, stopping at its edges;
    /// the path and rotation are left alone.
    void Move(const Vector3& offset);

    /// A stopped agent brakes to a halt on its path and resumes when cleared.
    bool isStopped() const { return stopped_; }
    void SetStopped(bool stopped);

    /// Always false: paths are computed inside SetDestination.
    bool pathPending() const { return false; }
    bool hasPath() const { return hasPath_; }
    NavMeshPathStatus pathStatus() const { return hasPath_ ? status_ : NavMeshPathStatus::Invalid; }
    /// Metres along the path from the agent to its end; 0 without a path.
    float remainingDistance() const;
    /// The mesh point nearest the last requested target (the requested point itself when none was found).
    Vector3 destination() const { return destination_; }
    /// Metres per second, world space.
    Vector3 velocity() const { return velocity_; }
    /// The velocity the agent steers toward (before avoidance and acceleration).
    Vector3 desiredVelocity() const { return desiredVelocity_; }
    /// The simulated position (the transform's when `updatePosition` is on).
    Vector3 nextPosition() const { return position_; }
    /// Enabled and placed on the mesh (placing it first when it is waiting for a bake).
    bool isOnNavMesh();
    /// The corners of the current path from the agent to its end (empty without a path).
    void GetPathCorners(std::vector<Vector3>& out) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class NavMeshWorld;

    int slot_ = -1;  // crowd slot while placed
    bool registered_ = false;
    bool stopped_ = false;
    bool hasPath_ = false;
    bool braking_ = false;       // inside the stopping distance
    bool finalStretch_ = false;  // close to the path's end
    bool warnedOffMesh_ = false;
    NavMeshPathStatus status_ = NavMeshPathStatus::Invalid;
    Vector3 destination_{0, 0, 0};
    Vector3 position_{0, 0, 0};
    Vector3 velocity_{0, 0, 0};
    Vector3 desiredVelocity_{0, 0, 0};
    Vector3 writtenPosition_{0, 0, 0};  // transform position after the agent's last write
    Vector3 lastPlacementTry_{0, 0, 0};
    bool hasWritten_ = false;
    int filterSlot_ = 0;
    mutable float remaining_ = 0;
    mutable uint64_t remainingStamp_ = 0;  // matches the world's stamp while `remaining_` is current
};
