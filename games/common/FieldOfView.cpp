// View-cone search and mesh: rays across the cone, with the edges of obstacles found by bisection.
#include "games/common/FieldOfView.h"

#include "engine/base/StageJson.h"
#include "engine/core/GameObject.h"
#include "engine/core/Material.h"
#include "engine/core/Mesh.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

namespace {
// Finds the targets inside a view cone and draws the cone as a flat fan cut off by obstacles. The
// two halves run apart: SearchLoop refreshes the target lists on its own interval, while
// LateUpdate decides when DrawFieldOfView rebuilds the mesh. Drawing sweeps rays across the cone
// and calls FindEdge where neighbouring rays disagree. Start has to run first, as it makes the
// mesh and starts the search.
constexpr size_t kListRoom = 64;

// FindEdge leaves a point at zero when no ray landed on that side, so the drawing reads a point at
// the world origin as "none found".
bool IsOrigin(const Vector3& p) {
    return std::abs(p.x) < 1e-5f && std::abs(p.y) < 1e-5f && std::abs(p.z) < 1e-5f;
}
}  // namespace

// Never below 1, because the drawing divides the angle by it; the cap comes before rounding so the
// value fits an int. 90 degrees at 0.5 gives 45 steps, and NaN gives 1.
int FieldOfView::StepCount(float viewAngle, float meshResolution) {
    const float raw = viewAngle * meshResolution;
    if (!std::isfinite(raw) || raw < 1) return 1;
    return std::max(1, Mathf::RoundToInt(std::min(raw, 100000.0f)));
}

// Yaw 0 looks along +z and grows towards +x, so 90 degrees gives (1, 0, 0). The direction is
// always level.
Vector3 FieldOfView::DirFromAngle(float yawDegrees) {
    const float r = yawDegrees * Mathf::Deg2Rad;
    return {std::sin(r), 0, std::cos(r)};
}

void FieldOfView::Start() {
    _viewMesh = std::make_shared<Mesh>();
    if (_viewMeshFilter) _viewMeshFilter->mesh = _viewMesh;
    // Room for a crowd at once, so a search mid-play never grows a list.
    _inRadius.reserve(kListRoom);
    _targetsInViewRadius.reserve(kListRoom);
    _visibleTargets.reserve(kListRoom);
    // Room for the most points a drawing can have (every ray step and two edge points between each pair),
    // so a cone that meets more obstacles than before grows nothing mid-play.
    const auto steps = static_cast<size_t>(StepCount(_viewAngle, _meshResolution));
    // For 45 steps: 46 rays and 90 edge points make 136 points, and one more vertex for the tip.
    // The room follows the angle and resolution held now; raising them later can make the lists
    // grow.
    const size_t most = steps + 1 + 2 * steps;
    _points.reserve(most);
    _viewMesh->vertices.reserve(most + 1);
    _viewMesh->normals.reserve(most + 1);
    _viewMesh->uv.reserve(most + 1);
    _viewMesh->indices.reserve(3 * most);
    StartCoroutine(SearchLoop());
}

Routine FieldOfView::SearchLoop() {
    const Wait interval(_searchInterval);
    for (;;) {
        // Waiting comes first, so the lists stay empty for one interval after Start.
        co_await interval;
        FindVisibleTargets();
    }
}

void FieldOfView::LateUpdate() {
    const Vector3 p = transform()->position();
    const Quaternion q = transform()->rotation();
    // Compared with the pose last drawn, not with the last frame, so slow movement adds up until
    // it counts. A cone at rest is still redrawn on the longer-term interval set for it, which
    // picks up obstacles that moved.
    const bool moved = Vec3::Distance(p, _drawnPosition) > _redrawDistance ||
                       Quat::Angle(q, _drawnRotation) > _redrawDegrees;
    const double since = Time::time - _drawnAt;
    if (since + 1e-4 < (moved ? _movingRedrawInterval : _stillRedrawInterval)) return;  // frame jitter
    DrawFieldOfView();
}

void FieldOfView::FindVisibleTargets() {
    _targetsInViewRadius.clear();
    _visibleTargets.clear();
    const Vector3 origin = transform()->position();
    const Vector3 forward = transform()->forward();
    auto contains = [](const std::vector<Ref<Transform>>& list, Transform* t) {
        return std::any_of(list.begin(), list.end(), [t](const Ref<Transform>& r) { return r.get() == t; });
    };
    Physics::OverlapSphereNonAlloc(origin, _viewRadius, _inRadius, _targetMask);
    for (Collider* c : _inRadius) {
        Transform* target = c->transform();
        // A transform with several colliders in reach is tested and listed once.
        if (contains(_targetsInViewRadius, target)) continue;
        _targetsInViewRadius.emplace_back(target);
        const Vector3 to = target->position() - origin;
        const float dst = Vec3::Magnitude(to);
        const Vector3 dir = Vec3::Normalized(to);
        // The angle is measured to either side of forward, so a 90 degree cone accepts less than
        // 45. The ray ends at the target's distance, so an obstacle behind it hides nothing. Both
        // tests use the transform's position, which may lie outside the radius when only the
        // collider's edge reaches in.
        if (Vec3::Angle(forward, dir) < _viewAngle / 2 && !Physics::Raycast(origin, dir, dst, _obstacleMask))
            _visibleTargets.emplace_back(target);
    }
}

FieldOfView::ViewCastInfo FieldOfView::ViewCast(float globalAngle) const {
    const Vector3 origin = transform()->position();
    const Vector3 dir = DirFromAngle(globalAngle);
    RaycastHit hit;
    if (Physics::Raycast(origin, dir, hit, _viewRadius, _obstacleMask))
        return {true, hit.point, hit.distance, globalAngle};
    // A miss counts as a point on the rim at full radius, so the fan has an outer edge there and
    // its distance can be compared with a hit's.
    return {false, origin + dir * _viewRadius, _viewRadius, globalAngle};
}

// Halves the angle between two rays, keeping one end on each side of the change. With rays at 10
// and 12 degrees and a border at 11.3, three rounds try 11, 11.5 and 11.25, leaving a gap of 0.25.
// With no rounds both points stay zero.
FieldOfView::EdgeInfo FieldOfView::FindEdge(ViewCastInfo minCast, ViewCastInfo maxCast) const {
    float minAngle = minCast.angle;
    float maxAngle = maxCast.angle;
    Vector3 minPoint{0, 0, 0};
    Vector3 maxPoint{0, 0, 0};
    for (int k = 0; k < _edgeResolveIterations; ++k) {
        const float angle = (minAngle + maxAngle) / 2;
        const ViewCastInfo cast = ViewCast(angle);
        // Measured against the first ray's distance throughout, even after minAngle has moved on.
        const bool exceeded = std::abs(minCast.dst - cast.dst) > _edgeDstThreshold;
        if (cast.hit == minCast.hit && !exceeded) {
            minAngle = angle;
            minPoint = cast.point;
        } else {
            maxAngle = angle;
            maxPoint = cast.point;
        }
    }
    return {minPoint, maxPoint};
}

void FieldOfView::DrawFieldOfView() {
    if (!_viewMesh) return;
    const int steps = StepCount(_viewAngle, _meshResolution);
    const float stepAngle = _viewAngle / static_cast<float>(steps);
    const float yaw = transform()->eulerAngles().y;
    _points.clear();
    ViewCastInfo old;
    for (int k = 0; k <= steps; ++k) {
        const float angle = yaw - _viewAngle / 2 + stepAngle * static_cast<float>(k);
        const ViewCastInfo cast = ViewCast(angle);
        // The first ray has no neighbour to compare with, and `old` is not filled yet.
        if (k > 0) {
            const bool exceeded = std::abs(old.dst - cast.dst) > _edgeDstThreshold;
            // An edge lies where a hit meets a miss, or where two hits differ so much in distance
            // that they are likely separate surfaces. Two misses never count.
            if (old.hit != cast.hit || (old.hit && cast.hit && exceeded)) {
                const EdgeInfo edge = FindEdge(old, cast);
                // pointA is on the previous ray's side and pointB on this one's; adding them in
                // that order keeps the points sorted by angle, which the fan needs.
                if (!IsOrigin(edge.pointA)) _points.push_back(edge.pointA);
                if (!IsOrigin(edge.pointB)) _points.push_back(edge.pointB);
            }
        }
        _points.push_back(cast.point);
        old = cast;
    }

    // LateUpdate measures movement and waiting time from these values.
    _drawnPosition = transform()->position();
    _drawnRotation = transform()->rotation();
    _drawnAt = Time::time;

    Mesh& m = *_viewMesh;
    const size_t count = _points.size() + 1;
    m.vertices.resize(count);
    m.normals.assign(count, Vec3::up);
    m.uv.assign(count, Vector2{0, 0});
    m.vertices[0] = Vec3::zero;
    // The points are in world space and the mesh in local space. The matrix undoes the whole
    // rotation while the rays used only the yaw, so the fan stays level when the object tilts.
    const Matrix4x4 toLocal = transform()->worldToLocalMatrix();
    for (size_t k = 0; k < _points.size(); ++k)
        m.vertices[k + 1] = Vector3(toLocal * Vector4(_points[k], 1));
    m.indices.clear();
    // Each triangle joins the tip to two neighbouring points: four points give (0,1,2), (0,2,3)
    // and (0,3,4). Adding to k, rather than subtracting from the unsigned count, avoids wrapping
    // round on a small one.
    for (uint32_t k = 0; k + 2 < count; ++k) {
        m.indices.push_back(0);
        m.indices.push_back(k + 1);
        m.indices.push_back(k + 2);
    }
    m.MarkChanged();
}

void Fields(ViewConeDef& d, FieldVisitor& v) {
    v("angle", d.angle, 0, 360);
    v("radius", d.radius, 0.1f, 500);
    // 0 is allowed because StepCount turns it into a single step; at the upper bounds, 360 * 20
    // gives 7200.
    v("resolution", d.resolution, 0, 20);
    v("edgeDistanceThreshold", d.edgeDistanceThreshold, 0, 100);
    v("edgeResolveIterations", d.edgeResolveIterations, 0, 16);
    v("height", d.height, 0, 10);
    v("color", d.color);
}

FieldOfView* ViewCone::Build(Transform* parent, const ViewConeDef& d, uint32_t targetMask, uint32_t obstacleMask) {
    GameObject* cone = GameObject::Create("ViewCone", parent);
    // The rays and the target search start from this raised object, so the height decides which
    // obstacles are met, not just where the cone is drawn.
    cone->transform()->SetLocalPosition({0, d.height, 0});
    auto material = Material::Create(d.color, ShadingMode::Transparent);
    material->doubleSided = true;
    auto* filter = cone->AddComponent<MeshFilter>();
    auto* renderer = cone->AddComponent<MeshRenderer>();
    renderer->SetMaterial(material);
    renderer->castShadows = false;
    FieldOfView* fov = cone->AddComponent<FieldOfView>();
    // Start hands its mesh to this filter and sizes its lists from the angle and resolution, so
    // these fields must be set before it runs.
    fov->_viewMeshFilter = filter;
    fov->_viewAngle = d.angle;
    fov->_viewRadius = d.radius;
    fov->_meshResolution = d.resolution;
    fov->_edgeDstThreshold = d.edgeDistanceThreshold;
    fov->_edgeResolveIterations = d.edgeResolveIterations;
    fov->_targetMask = targetMask;
    fov->_obstacleMask = obstacleMask;
    return fov;
}
