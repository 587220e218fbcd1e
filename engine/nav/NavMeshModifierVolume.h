// A box that gives the navigation mesh inside it another area type (player-only ground, no-go zones).
#pragma once

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/nav/NavMeshSettings.h"

/// Read when the mesh is baked (switching it on or off rebuilds the mesh). The box must contain the
/// walkable surface it marks; where volumes overlap, the one enabled last wins.
class NavMeshModifierVolume : public Component {
public:
    /// Centre and size in the object's local space.
    Vector3 center{0, 0, 0};
    Vector3 size{1, 1, 1};
    /// A NavArea index; NotWalkable cuts the mesh like a carving obstacle.
    int area = NavArea::PlayerOnly;

    /// Corners of the box's footprint (world x/z, convex) and its world height range.
    int Footprint(Vector3 (&corners)[12], float& minY, float& maxY) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavMeshWorld;
    bool registered_ = false;
};
