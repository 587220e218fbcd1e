// The engine module behind navigation: bakes the mesh when scenes load or blockers change, runs the crowd.
#pragma once

#include "engine/base/Math.h"
#include "engine/core/Engine.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSettings.h"

#include <memory>
#include <vector>

class NavMeshAgent;
class NavMeshObstacle;
class NavMeshModifierVolume;

/// Created on first use by agents, obstacles, volumes or queries. The mesh is rebuilt lazily: a scene
/// load, a carving obstacle switched or moved, or a volume switched marks it stale, and it is rebuilt
/// before the next query or agent step. Agents step in EnginePhase::Animation with the frame's game time.
class NavMeshWorld : public EngineModule {
public:
    NavMeshWorld();
    ~NavMeshWorld() override;
    NavMeshWorld(const NavMeshWorld&) = delete;
    NavMeshWorld& operator=(const NavMeshWorld&) = delete;

    /// The current engine's navigation, added on first use; null without an engine.
    static NavMeshWorld* Get();
    /// The current engine's navigation if it has one (never adds it).
    static NavMeshWorld* Find();

    void Run(EnginePhase phase) override;
    void OnSceneLoaded(Scene& scene) override;
    void OnSceneUnloading(Scene& scene) override;

    const NavMeshSettings& settings() const;
    void SetSettings(const NavMeshSettings& settings);
    /// The mesh no longer matches the scene: rebuild before its next use.
    void MarkDirty();
    /// Rebuilds now and places every agent again (keeping destinations).
    void Bake();
    int bakeCount() const;
    /// Switches one area (every area for -1) off or on for all agents and queries at once, without a
    /// rebuild: agents route round a switched-off area, `Move` stops at its edge, and an agent standing
    /// in it is put on the nearest walkable polygon. Every area is on again when a scene unloads.
    void SetAreaEnabled(int area, bool enabled);
    bool IsAreaEnabled(int area) const;
    int polygonCount() const;

    bool SamplePosition(const Vector3& source, float maxDistance, NavMeshHit& hit, int areaMask);
    bool CalculatePath(const Vector3& source, const Vector3& target, NavMeshPath& path, int areaMask);
    bool Raycast(const Vector3& source, const Vector3& target, NavMeshHit& hit, int areaMask);

    // Called by the components.
    void AddAgent(NavMeshAgent* agent);
    void RemoveAgent(NavMeshAgent* agent);
    void AddObstacle(NavMeshObstacle* obstacle);
    void RemoveObstacle(NavMeshObstacle* obstacle);
    void AddVolume(NavMeshModifierVolume* volume);
    void RemoveVolume(NavMeshModifierVolume* volume);

    bool SetDestination(NavMeshAgent& agent, const Vector3& target);
    void ResetPath(NavMeshAgent& agent);
    bool Warp(NavMeshAgent& agent, const Vector3& position);
    void Move(NavMeshAgent& agent, const Vector3& offset);
    /// True when the agent is enabled and on the mesh (placing it first if it is waiting); else logs a
    /// warning naming the command `what`.
    bool CheckUsable(NavMeshAgent& agent, const char* what);
    /// Brings the mesh up to date and the agent in line with its transform.
    void PrepareAgent(NavMeshAgent& agent);
    float RemainingDistance(const NavMeshAgent& agent);
    void GetPathCorners(const NavMeshAgent& agent, std::vector<Vector3>& out);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
