// Building the world-space curve of a spline object.
#include "engine/spline/Spline.h"

#include "engine/base/Log.h"
#include "engine/core/Transform.h"

// Builds at once instead of waiting for the next query, because the dropped count in the warning
// is known only after the curve exists.
void Spline::SetPoints(std::vector<Vector3> localPoints, SplineType type, bool closed) {
    localPoints_ = std::move(localPoints);
    type_ = type;
    closed_ = closed;
    Build();
    if (world_.droppedPoints() > 0)
        Debug::LogWarning("Spline '{}': {} control points do not complete a Bezier piece and are ignored",
                          name(), world_.droppedPoints());
}

void Spline::Rebuild() {
    Build();
}

// Const so that Curve() can refresh the mutable cache from const queries. Points go in with w = 1,
// so the object's translation applies as well as its rotation and scale.
void Spline::Build() const {
    const Matrix4x4 toWorld = transform()->localToWorldMatrix();
    std::vector<Vector3> world;
    world.reserve(localPoints_.size());
    for (const Vector3& p : localPoints_)
        world.push_back(Vector3(toWorld * Vector4(p, 1.0f)));
    world_ = SplineCurve(std::move(world), type_, closed_);
    built_ = true;
    builtVersion_ = transform()->version();
}

const SplineCurve& Spline::Curve() const {
    // Any difference in version counts as stale.
    if (!built_ || builtVersion_ != transform()->version()) Build();
    return world_;
}
