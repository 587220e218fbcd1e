// A curve through (or shaped by) control points, evaluated by fraction of its length.
#pragma once

#include "engine/base/Math.h"

#include <vector>

enum class SplineType {
    /// Passes through every point (uniform Catmull-Rom).
    CatmullRom,
    /// Cubic pieces: anchor, handle, handle, anchor, handle, handle, anchor, ... A closed curve leaves out
    /// the last anchor (the first one closes it), so it has a multiple of 3 points.
    Bezier,
    /// Straight lines between the points.
    Linear,
};

/// A point on the curve: where, the unit direction of travel there, and the fraction of length.
struct SplineSample {
    Vector3 position{0, 0, 0};
    Vector3 tangent{0, 0, 1};
    float percent = 0;
};

/// Percent is the fraction of arc length from the start, 0..1 (so equal steps of percent are equal
/// distances). A closed curve joins its end to its start; 1 and 0 are then the same place.
class SplineCurve {
public:
    SplineCurve() = default;
    /// A Bezier list that does not make whole pieces loses its extra points (reported by `droppedPoints`).
    SplineCurve(std::vector<Vector3> points, SplineType type, bool closed);

    const std::vector<Vector3>& points() const { return points_; }
    SplineType type() const { return type_; }
    bool closed() const { return closed_; }
    int segmentCount() const { return segments_; }
    /// Control points ignored because they did not complete a Bezier piece.
    int droppedPoints() const { return dropped_; }

    /// Metres (in the points' units).
    float Length() const { return length_; }
    SplineSample Evaluate(float percent) const;
    Vector3 EvaluatePosition(float percent) const { return Evaluate(percent).position; }
    Vector3 EvaluateTangent(float percent) const { return Evaluate(percent).tangent; }
    /// Percent of the curve point nearest to `point`.
    float Project(const Vector3& point) const;
    /// The percent `distance` metres on from `percent` (back for negative distances), clamped to the ends
    /// of an open curve and wrapped round a closed one.
    float Travel(float percent, float distance) const;

private:
    Vector3 Point(int segment, float t) const;
    Vector3 Derivative(int segment, float t) const;
    void ControlsOf(int segment, Vector3& p0, Vector3& p1, Vector3& p2, Vector3& p3) const;
    /// Segment and local parameter at a distance along the curve.
    void Locate(float distance, int& segment, float& t) const;

    std::vector<Vector3> points_;
    SplineType type_ = SplineType::CatmullRom;
    bool closed_ = false;
    int segments_ = 0;
    int dropped_ = 0;
    float length_ = 0;
    // Arc-length table: kSamples per segment, plus the end; distance from the start at each sample.
    std::vector<float> distances_;
    std::vector<Vector3> samples_;
};
