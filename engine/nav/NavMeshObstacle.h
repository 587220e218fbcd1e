// A box or upright cylinder that cuts the navigation mesh while it is enabled and carving (doors, blockers).
#pragma once

#include "engine/base/Math.h"
#include "engine/core/Component.h"

#include <cstdint>

enum class NavMeshObstacleShape { Box, Cylinder };

/// Switching the obstacle (or its object) on or off, turning `carve` on or off, or moving it by more than
/// `moveThreshold` rebuilds the mesh before agents next move, so agents route around it (or through the
/// freed gap). The cut is widened by the baked agent radius. Obstacles that do not carve have no effect.
class NavMeshObstacle : public Component {
public:
    NavMeshObstacleShape shape = NavMeshObstacleShape::Box;
    /// Centre in the object's local space.
    Vector3 center{0, 0, 0};
    /// Box size in local space (scaled by the object's scale).
    Vector3 size{1, 1, 1};
    /// Cylinder radius and height in local space (radius scaled by the larger of x and z scale).
    float radius = 0.5f;
    float height = 2.0f;
    bool carve = false;
    /// Metres (or the equivalent turn at the shape's edge) the obstacle must move before the mesh is rebuilt.
    float moveThreshold = 0.1f;

    /// Corners of the shape's footprint (world x/z, convex, in hull order) and its
    /// world height range. Cylinders give a 12-sided polygon.
    int Footprint(Vector3 (&corners)[12], float& minY, float& maxY) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavMeshWorld;
    bool registered_ = false;
    bool bakedCarving_ = false;  // carving in the current mesh
    Matrix4x4 bakedPose_{1.0f};  // local-to-world matrix when the current mesh was built
    Vector3 bakedCenter_{0, 0, 0};
    Vector3 bakedSize_{0, 0, 0};
    float bakedRadius_ = 0;
    float bakedHeight_ = 0;
    NavMeshObstacleShape bakedShape_ = NavMeshObstacleShape::Box;
};
