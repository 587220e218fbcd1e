// Obstacles register with the engine's navigation, which re-bakes when they switch or move.
#include "engine/nav/NavMeshObstacle.h"

#include "engine/core/Transform.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/nav/NavShapes.h"

// Turns the obstacle's shape and current transform into a world footprint for the bake, and joins
// the navigation world on enable, creating it if needed, while disabling only looks for an
// existing world and so never creates one.
int NavMeshObstacle::Footprint(Vector3 (&corners)[12], float& minY, float& maxY) const {
    const Matrix4x4 toWorld = transform()->localToWorldMatrix();
    if (shape == NavMeshObstacleShape::Cylinder)
        return NavShapes::CylinderFootprint(toWorld, center, radius, height, corners, minY, maxY);
    return NavShapes::BoxFootprint(toWorld, center, size, corners, minY, maxY);
}

void NavMeshObstacle::OnEnable() {
    if (NavMeshWorld* world = NavMeshWorld::Get()) world->AddObstacle(this);
}

void NavMeshObstacle::OnDisable() {
    if (NavMeshWorld* world = NavMeshWorld::Find()) world->RemoveObstacle(this);
}
