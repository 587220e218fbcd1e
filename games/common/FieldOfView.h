// A view cone: a flat fan mesh cut by obstacles, and the lists of targets within its reach and in sight.
#pragma once

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <memory>
#include <vector>

class Collider;
class FieldVisitor;

class Mesh;
class MeshFilter;
class Transform;

class FieldOfView : public Component {
public:
    uint32_t _targetMask = 0;
    uint32_t _obstacleMask = 0;
    /// Degrees, centred on the object's forward.
    float _viewAngle = 60;
    /// World units.
    float _viewRadius = 10;
    MeshFilter* _viewMeshFilter = nullptr;
    /// Rays per degree; at least one ray step is cast whatever the angle and resolution.
    float _meshResolution = 0.5f;
    /// Neighbouring rays whose hit distances differ by more than this (world units) have an edge between.
    float _edgeDstThreshold = 0.5f;
    int _edgeResolveIterations = 4;
    /// Seconds between two target searches.
    float _searchInterval = 0.2f;
    /// Seconds between two redraws of a cone that has not moved (obstacles may have come or gone); a cone
    /// that moved is redrawn every frame. Every ray is a physics query, so a still cone saves them all.
    float _stillRedrawInterval = 0.5f;
    /// A cone counts as moved once it is this far (world units) or this many degrees from where it was last
    /// drawn: the mesh rides along with the object, so a bob of the head the cone sits on needs no new rays.
    float _redrawDistance = 0.02f;
    float _redrawDegrees = 0.5f;
    /// Seconds between two redraws of a moving cone: its mesh turns with the object in between, so only
    /// where obstacles cut it lags, by a frame.
    float _movingRedrawInterval = 1.0f / 20;

    float ViewAngle() const { return _viewAngle; }
    float ViewRadius() const { return _viewRadius; }
    const std::vector<Ref<Transform>>& TargetsInViewRadius() const { return _targetsInViewRadius; }
    const std::vector<Ref<Transform>>& VisibleTargets() const { return _visibleTargets; }
    const std::shared_ptr<Mesh>& viewMesh() const { return _viewMesh; }

    /// Ray steps of a cone: its angle times the resolution, rounded half to even, and never below 1.
    static int StepCount(float viewAngle, float meshResolution);
    /// World direction of a world yaw (degrees): (sin g, 0, cos g).
    static Vector3 DirFromAngle(float yawDegrees);

    /// Fills both lists from the colliders around the object now.
    void FindVisibleTargets();
    /// Rebuilds the cone mesh from the object's pose now.
    void DrawFieldOfView();

protected:
    void Start() override;
    void LateUpdate() override;

private:
    struct ViewCastInfo {
        bool hit = false;
        Vector3 point{0, 0, 0};
        float dst = 0;
        float angle = 0;
    };
    struct EdgeInfo {
        Vector3 pointA{0, 0, 0};
        Vector3 pointB{0, 0, 0};
    };
    ViewCastInfo ViewCast(float globalAngle) const;
    EdgeInfo FindEdge(ViewCastInfo minCast, ViewCastInfo maxCast) const;
    Routine SearchLoop();

    std::vector<Ref<Transform>> _targetsInViewRadius;
    std::vector<Ref<Transform>> _visibleTargets;
    std::vector<Collider*> _inRadius;  // the search's scratch list, kept between searches
    std::shared_ptr<Mesh> _viewMesh;
    std::vector<Vector3> _points;  // kept between frames so a steady frame does not allocate
    Vector3 _drawnPosition{0, 0, 0};
    Quaternion _drawnRotation{1, 0, 0, 0};
    double _drawnAt = -1e9;
};

/// The authored reach and look of a view cone.
struct ViewConeDef {
    /// Degrees.
    float angle = 60;
    /// World units.
    float radius = 10;
    /// Rays per degree.
    float resolution = 0.5f;
    float edgeDistanceThreshold = 0.5f;
    int edgeResolveIterations = 4;
    /// Above its parent's origin, world units.
    float height = 0.06f;
    Color color{1, 0.19f, 0.19f, 0.29f};
};

/// The keys of a view cone's section, with their ranges.
void Fields(ViewConeDef& d, FieldVisitor& v);

namespace ViewCone {
/// A cone under `parent`: its fan drawn see-through from both sides in the cone's colour, looking for the
/// layers of `targetMask` and stopped by those of `obstacleMask`.
FieldOfView* Build(Transform* parent, const ViewConeDef& d, uint32_t targetMask, uint32_t obstacleMask);
}  // namespace ViewCone
