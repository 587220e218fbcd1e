// Queries on the current engine's navigation mesh: nearest points, paths, straight-line walks, rebuilding.
#pragma once

#include "engine/base/Math.h"
#include "engine/nav/NavMeshSettings.h"

#include <limits>
#include <string>
#include <vector>

/// The answer of a mesh query.
struct NavMeshHit {
    /// The point on the mesh (world space).
    Vector3 position{0, 0, 0};
    Vector3 normal{0, 1, 0};
    /// Metres from the query point to `position`; infinity when nothing was found.
    float distance = std::numeric_limits<float>::infinity();
    /// Area bit of the polygon found (NavArea::Bit(area)), 0 when nothing was found.
    int mask = 0;
    bool hit = false;
};

enum class NavMeshPathStatus {
    /// The path reaches the requested point (or the mesh point nearest to it).
    Complete,
    /// The target cannot be reached: the path ends at the reachable point nearest to it.
    Partial,
    /// No path: the start or the target is off the mesh.
    Invalid,
};

/// A computed path: the corners to walk through, start and end included.
class NavMeshPath {
public:
    std::vector<Vector3> corners;
    NavMeshPathStatus status = NavMeshPathStatus::Invalid;
    void Clear() {
        corners.clear();
        status = NavMeshPathStatus::Invalid;
    }
    /// Metres along the corners.
    float Length() const;
};

class NavMesh {
public:
    /// Every area.
    static constexpr int AllAreas = -1;

    /// The mesh point nearest to `source` within `maxDistance` metres, on areas in `areaMask`.
    /// False (and `hit.hit` false) when there is none.
    static bool SamplePosition(const Vector3& source, float maxDistance, NavMeshHit& hit,
                               int areaMask = AllAreas);
    /// The path from the mesh point nearest to `source` to the one nearest to `target`. True when a
    /// complete or partial path was found; `path` holds its corners and status either way.
    static bool CalculatePath(const Vector3& source, const Vector3& target, NavMeshPath& path,
                              int areaMask = AllAreas);
    /// Walks the mesh surface in a straight line from `source` toward `target`. True when an edge of the
    /// walkable areas stops the walk first; `hit` is where it stopped (the target itself when not blocked).
    static bool Raycast(const Vector3& source, const Vector3& target, NavMeshHit& hit,
                        int areaMask = AllAreas);

    /// Rebuilds the mesh now from the static geometry, obstacles and area volumes of the loaded scenes.
    static void Bake();
    /// The settings the mesh is baked with (read from data when navigation first runs).
    static const NavMeshSettings& settings();
    /// Replaces the settings; the mesh is rebuilt before its next use.
    static void SetSettings(const NavMeshSettings& settings);
    /// Switches area `area` off or on for every agent and query without rebuilding the mesh (a door
    /// baked as its own area and shut at run time); see NavMeshWorld::SetAreaEnabled.
    static void SetAreaEnabled(int area, bool enabled);
    static bool IsAreaEnabled(int area);
    /// Index of the area with that name, or -1.
    static int GetAreaFromName(const std::string& name);
    /// Number of polygons of the current mesh (0 when there is none).
    static int polygonCount();
    /// How many times the mesh has been built in this engine.
    static int bakeCount();
};
