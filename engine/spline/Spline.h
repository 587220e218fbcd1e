// A spline on an object: control points in the object's space, evaluated in world space by fraction of
// length.
#pragma once

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/spline/SplineCurve.h"

#include <cstdint>
#include <vector>

/// The world-space curve is rebuilt when the points change and when the object's own transform is
/// written. A move of a parent is not seen: call Rebuild after it.
class Spline : public Component {
public:
    /// Replaces the control points (in this object's local space).
    void SetPoints(std::vector<Vector3> localPoints, SplineType type = SplineType::CatmullRom,
                   bool closed = false);
    const std::vector<Vector3>& points() const { return localPoints_; }
    SplineType type() const { return type_; }
    bool closed() const { return closed_; }

    /// Rebuilds the world-space curve from the points and the object's current pose.
    void Rebuild();

    /// Metres, in world space.
    float Length() const { return Curve().Length(); }
    /// World position and direction of travel at a fraction of length, 0..1.
    SplineSample Evaluate(float percent) const { return Curve().Evaluate(percent); }
    Vector3 EvaluatePosition(float percent) const { return Curve().EvaluatePosition(percent); }
    Vector3 EvaluateTangent(float percent) const { return Curve().EvaluateTangent(percent); }
    /// Fraction of length of the curve point nearest a world point.
    float Project(const Vector3& worldPoint) const { return Curve().Project(worldPoint); }
    /// The fraction `distance` metres along from `percent` (clamped, or wrapped when closed).
    float Travel(float percent, float distance) const { return Curve().Travel(percent, distance); }
    /// The world-space curve (rebuilt first if stale).
    const SplineCurve& Curve() const;

private:
    void Build() const;

    std::vector<Vector3> localPoints_;
    SplineType type_ = SplineType::CatmullRom;
    bool closed_ = false;
    mutable SplineCurve world_;
    mutable bool built_ = false;
    mutable uint32_t builtVersion_ = 0;
};
