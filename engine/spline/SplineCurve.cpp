// Curve evaluation and the arc-length table that turns fractions of length into curve parameters.
#include "engine/spline/SplineCurve.h"

#include <algorithm>
#include <cmath>

namespace {
// Table samples per segment: enough that the chord sum is within a fraction of a percent of the length.
constexpr int kSamples = 32;

// Subtracting the floor also brings negatives into range: -0.25 gives 0.75 and 1.25 gives 0.25.
// Exactly 1 becomes 0.
float WrapPercent(float p) {
    p = p - std::floor(p);
    return p;
}
}  // namespace

// Counts the segments, trims unusable Bezier points, then walks the curve once to fill two
// parallel tables: samples_ holds positions and distances_ the length travelled up to each. With
// no segments both stay empty and length_ is 0, which the public queries check before using the
// tables.
SplineCurve::SplineCurve(std::vector<Vector3> points, SplineType type, bool closed)
    : points_(std::move(points)), type_(type), closed_(closed) {
    const int n = static_cast<int>(points_.size());
    if (type_ == SplineType::Bezier) {
        if (closed_) {
            // Each closed piece owns three points and borrows the next anchor: 7 points give 2
            // pieces and 1 dropped point.
            segments_ = n / 3;
            dropped_ = n - segments_ * 3;
        } else {
            // An open list needs one more anchor at the end, so 9 points give 2 pieces using 7,
            // with 2 dropped. With 1 to 3 points there is no piece; all but the first are dropped,
            // and Evaluate then rests on that one.
            segments_ = n >= 4 ? (n - 1) / 3 : 0;
            dropped_ = n >= 4 ? n - (segments_ * 3 + 1) : std::max(0, n - 1);
        }
        points_.resize(static_cast<size_t>(n - dropped_));
    } else if (n >= 2) {
        // The extra closed segment joins the last point back to the first.
        segments_ = closed_ ? n : n - 1;
    }
    distances_.reserve(static_cast<size_t>(segments_ * kSamples + 1));
    samples_.reserve(distances_.capacity());
    float total = 0;
    for (int s = 0; s < segments_; ++s)
        for (int i = 0; i < kSamples; ++i) {
            // The parameter stops short of 1 because the next segment's first sample is the same
            // joint. This keeps sample k at parameter k / kSamples over the whole curve, which
            // Locate depends on.
            const Vector3 p = Point(s, static_cast<float>(i) / kSamples);
            if (!samples_.empty()) total += Vec3::Distance(samples_.back(), p);
            samples_.push_back(p);
            distances_.push_back(total);
        }
    if (segments_ > 0) {
        // The last segment has no successor to supply its end, so it is added here; the final
        // table entry therefore equals length_.
        const Vector3 end = Point(segments_ - 1, 1.0f);
        total += Vec3::Distance(samples_.back(), end);
        samples_.push_back(end);
        distances_.push_back(total);
    }
    length_ = total;
}

// Fetches the four points that shape segment s, which must be below segments_. For Bezier they are
// the piece's own anchors and handles; otherwise the segment runs from p1 to p2, and p0 and p3 are
// its neighbours.
void SplineCurve::ControlsOf(int s, Vector3& p0, Vector3& p1, Vector3& p2, Vector3& p3) const {
    const int n = static_cast<int>(points_.size());
    if (type_ == SplineType::Bezier) {
        p0 = points_[static_cast<size_t>(3 * s)];
        p1 = points_[static_cast<size_t>(3 * s + 1)];
        p2 = points_[static_cast<size_t>(3 * s + 2)];
        // The wrap matters only for the last closed piece: with 6 points and s = 1, index 6
        // becomes 0.
        p3 = points_[static_cast<size_t>((3 * s + 3) % n)];
        return;
    }
    auto at = [&](int i) -> Vector3 {
        // The second modulo handles i = -1, since C++ keeps the sign: with n = 4, -1 % 4 is -1,
        // then adding 4 gives 3.
        if (closed_) return points_[static_cast<size_t>(((i % n) + n) % n)];
        // Open ends continue straight on, so the curve leaves and arrives along its first and last chords.
        if (i < 0) return 2.0f * points_[0] - points_[1];
        if (i >= n) return 2.0f * points_[static_cast<size_t>(n - 1)] - points_[static_cast<size_t>(n - 2)];
        return points_[static_cast<size_t>(i)];
    };
    p0 = at(s - 1);
    p1 = at(s);
    p2 = at(s + 1);
    p3 = at(s + 2);
}

Vector3 SplineCurve::Point(int s, float t) const {
    Vector3 p0, p1, p2, p3;
    ControlsOf(s, p0, p1, p2, p3);
    switch (type_) {
        case SplineType::Linear:
            return Vec3::LerpUnclamped(p1, p2, t);
        case SplineType::Bezier: {
            const float u = 1 - t;
            return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
        }
        case SplineType::CatmullRom:
        default:
            return 0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t * t +
                           (3.0f * p1 - p0 - 3.0f * p2 + p3) * t * t * t);
    }
}

// Rate of change per unit of t, not per metre, so its length varies along the curve and Evaluate
// normalizes it.
Vector3 SplineCurve::Derivative(int s, float t) const {
    Vector3 p0, p1, p2, p3;
    ControlsOf(s, p0, p1, p2, p3);
    switch (type_) {
        case SplineType::Linear:
            return p2 - p1;
        case SplineType::Bezier: {
            const float u = 1 - t;
            return 3 * u * u * (p1 - p0) + 6 * u * t * (p2 - p1) + 3 * t * t * (p3 - p2);
        }
        case SplineType::CatmullRom:
        default:
            return 0.5f * ((p2 - p0) + 2.0f * (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t +
                           3.0f * (3.0f * p1 - p0 - 3.0f * p2 + p3) * t * t);
    }
}

// Inverts the arc-length table: finds the two samples around the distance and interpolates between
// them. Needs at least one segment, which Evaluate checks first.
void SplineCurve::Locate(float distance, int& segment, float& t) const {
    distance = Mathf::Clamp(distance, 0.0f, length_);
    // First sample at or beyond the distance.
    auto it = std::lower_bound(distances_.begin(), distances_.end(), distance);
    size_t hi = static_cast<size_t>(it - distances_.begin());
    if (hi == 0) {
        segment = 0;
        t = 0;
        return;
    }
    if (hi >= distances_.size()) hi = distances_.size() - 1;
    const size_t lo = hi - 1;
    const float span = distances_[hi] - distances_[lo];
    const float f = span > 0 ? (distance - distances_[lo]) / span : 0.0f;
    // For example lo = 40 and f = 0.5 give u = 40.5 / 32 = 1.265625, which is segment 1 at t =
    // 0.265625.
    const float u = (static_cast<float>(lo) + f) / kSamples;  // curve parameter: segment + t
    // At the very end u equals segments_; the cap keeps the last segment and leaves t = 1 instead
    // of indexing past it.
    segment = std::min(static_cast<int>(u), segments_ - 1);
    t = u - static_cast<float>(segment);
}

SplineSample SplineCurve::Evaluate(float percent) const {
    SplineSample out;
    if (!std::isfinite(percent)) percent = 0;
    // Exactly 1 is kept on a closed curve, so the sample reports 1 and is taken at the end of the
    // last segment rather than at the start.
    percent = closed_ ? (percent == 1.0f ? 1.0f : WrapPercent(percent)) : Mathf::Clamp01(percent);
    out.percent = percent;
    if (points_.empty()) return out;
    // A single point, or points that all coincide, has a position but no direction, so the tangent
    // keeps its default.
    if (segments_ == 0 || length_ <= 0) {
        out.position = points_[0];
        return out;
    }
    int s = 0;
    float t = 0;
    Locate(percent * length_, s, t);
    out.position = Point(s, t);
    Vector3 d = Derivative(s, t);
    if (Vec3::SqrMagnitude(d) < 1e-12f) {
        // Coincident handles stall the parameter here: take the direction of the curve just ahead.
        const float ahead = std::min(percent * length_ + 1e-3f * length_, length_);
        // A chord over 0.1% of the length to each side replaces the vanished derivative. At an end
        // one side is clamped, so the chord is one-sided there but still points along the travel.
        const float behind = std::max(percent * length_ - 1e-3f * length_, 0.0f);
        int s2 = 0, s1 = 0;
        float t2 = 0, t1 = 0;
        Locate(ahead, s2, t2);
        Locate(behind, s1, t1);
        d = Point(s2, t2) - Point(s1, t1);
    }
    const Vector3 n = Vec3::Normalized(d);
    if (Vec3::SqrMagnitude(n) > 0) out.tangent = n;
    return out;
}

// Tests each chord of the sample table, so the result is nearest to the sampled polyline and the
// cost grows with the segment count. On a tie the earlier chord wins.
float SplineCurve::Project(const Vector3& point) const {
    if (samples_.size() < 2 || length_ <= 0) return 0;
    float best = INFINITY;
    float bestDistance = 0;
    for (size_t i = 0; i + 1 < samples_.size(); ++i) {
        const Vector3 a = samples_[i], ab = samples_[i + 1] - a;
        const float len2 = Vec3::SqrMagnitude(ab);
        // The clamp keeps the foot of the perpendicular on the chord; a zero-length chord is
        // measured from its start.
        const float f = len2 > 0 ? Mathf::Clamp01(Vec3::Dot(point - a, ab) / len2) : 0.0f;
        const float d2 = Vec3::SqrMagnitude(point - (a + ab * f));
        if (d2 < best) {
            best = d2;
            bestDistance = distances_[i] + f * (distances_[i + 1] - distances_[i]);
        }
    }
    return bestDistance / length_;
}

float SplineCurve::Travel(float percent, float distance) const {
    if (length_ <= 0) return closed_ ? 0.0f : Mathf::Clamp01(percent);
    // On a length of 20, going 4 on from 0.9 gives 1.1: a closed curve wraps to about 0.1, an open
    // one stops at 1.
    const float p = percent + distance / length_;
    return closed_ ? WrapPercent(p) : Mathf::Clamp01(p);
}
