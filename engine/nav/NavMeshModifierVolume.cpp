// Area volumes register with the engine's navigation and take effect at the next bake.
#include "engine/nav/NavMeshModifierVolume.h"

#include "engine/core/Transform.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/nav/NavShapes.h"

int NavMeshModifierVolume::Footprint(Vector3 (&corners)[12], float& minY, float& maxY) const {
    return NavShapes::BoxFootprint(transform()->localToWorldMatrix(), center, size, corners, minY, maxY);
}

void NavMeshModifierVolume::OnEnable() {
    if (NavMeshWorld* world = NavMeshWorld::Get()) world->AddVolume(this);
}

void NavMeshModifierVolume::OnDisable() {
    if (NavMeshWorld* world = NavMeshWorld::Find()) world->RemoveVolume(this);
}
