// Transform drivers: how each kind of transform tween reads its start and writes a step.
#include "engine/tween/TransformDrivers.h"

#include "engine/base/Random.h"

#include <algorithm>
#include <cmath>

namespace {

// Counts finished loops as whole units, so a driver using this carries on from where the last loop
// ended: loops = 2 and eased = 0.25 give 2.25 times the full change. Punches, shakes, jumps and
// paths read step.eased alone and repeat in place.
float Progress(const TweenStep& s) {
    return static_cast<float>(s.loops) + s.eased;
}

}  // namespace

// Finds the turn that takes `from` to `to` and applies the share p of it. p may lie outside [0,
// 1]: for a 90 degree turn, p = 2.25 gives 202.5 degrees. The exits for 0 and 1 return the inputs
// untouched by rounding.
Quaternion TurnBetween(const Quaternion& from, const Quaternion& to, float p) {
    if (p == 0.0f) return from;
    if (p == 1.0f) return to;
    Quaternion delta = glm::normalize(to * glm::inverse(from));
    // q and -q are the same rotation, but a negative w stands for more than 180 degrees. A 270
    // degree turn has w = cos(135) = -0.707; negated, it becomes 90 degrees the other way.
    if (delta.w < 0) delta = -delta;  // the short way round
    // Rounding can push w just above 1, where acos returns NaN.
    float w = std::min(1.0f, delta.w);
    float angle = 2.0f * std::acos(w);
    float s = std::sqrt(std::max(0.0f, 1.0f - w * w));
    // s is the sine of half the angle. Near zero there is no usable axis and the division below
    // would blow up.
    if (s < 1e-6f) return from;
    Vector3 axis(delta.x / s, delta.y / s, delta.z / s);
    return glm::normalize(glm::angleAxis(angle * p, axis) * from);
}

// ---- vectors ------------------------------------------------------------------------------------

VectorDriver::VectorDriver(Transform* t, TransformVector which, const Vector3& to, int axes)
    : TransformDriver(t), which_(which), to_(to), axes_(axes) {}

// Only stores the point; Apply does the turning after each move.
void VectorDriver::LookAtEveryStep(const Vector3& point) {
    look_ = true;
    lookPoint_ = point;
}

// Dereferences the transform unchecked, as Write does, so callers must test t_ first.
Vector3 VectorDriver::Read() const {
    Transform* t = t_.get();
    switch (which_) {
        case TransformVector::Position:
            return t->position();
        case TransformVector::LocalPosition:
            return t->localPosition();
        case TransformVector::LocalScale:
            return t->localScale();
    }
    return {};
}

void VectorDriver::Write(const Vector3& v) {
    Transform* t = t_.get();
    switch (which_) {
        case TransformVector::Position:
            t->SetPosition(v);
            break;
        case TransformVector::LocalPosition:
            t->SetLocalPosition(v);
            break;
        case TransformVector::LocalScale:
            t->SetLocalScale(v);
            break;
    }
}

// Captures the start and fixes the end. With a start of 3 and to_ of 5, the end is 8 when relative
// and 5 otherwise.
void VectorDriver::Begin() {
    if (!t_) return;
    from_ = Read();
    begun_ = true;
    end_ = relative_ ? from_ + to_ : to_;
}

bool VectorDriver::SetRelative(bool on) {
    relative_ = on;
    // Before Begin there is no start to add to, so only the flag is kept; afterwards the end is
    // rebuilt from the captured start, not the current value.
    if (begun_) end_ = relative_ ? from_ + to_ : to_;
    return true;
}

void VectorDriver::Apply(const TweenStep& step) {
    Transform* t = t_.get();
    if (!t) return;
    const float p = Progress(step);
    // With some axes left out, the current value is read afresh so that whatever else moves those
    // axes is not undone.
    Vector3 v = axes_ == kAxesAll ? Vector3{} : Read();
    // Bit i of axes_ selects component i: a mask of 5 drives x and z and leaves y.
    for (int i = 0; i < 3; ++i)
        if (axes_ & (1 << i)) v[i] = MixExact(from_[i], end_[i], p);
    Write(v);
    // Must follow Write, since the facing depends on the new position.
    if (look_) t->LookAt(lookPoint_);
}

// ---- rotations ----------------------------------------------------------------------------------

RotateDriver::RotateDriver(Transform* t, const Quaternion& to, bool local)
    : TransformDriver(t), to_(glm::normalize(to)), local_(local) {}

void RotateDriver::Begin() {
    Transform* t = t_.get();
    if (!t) return;
    from_ = local_ ? t->localRotation() : t->rotation();
    begun_ = true;
    // Multiplying to_ on the right applies a relative turn in the start rotation's own axes;
    // swapping the factors would change the result.
    end_ = relative_ ? from_ * to_ : to_;
}

bool RotateDriver::SetRelative(bool on) {
    relative_ = on;
    if (begun_) end_ = relative_ ? from_ * to_ : to_;
    return true;
}

void RotateDriver::Apply(const TweenStep& step) {
    Transform* t = t_.get();
    if (!t) return;
    // Takes the short way round, so a target more than 180 degrees off is reached from the other
    // side; TurnDriver keeps long turns.
    Quaternion q = TurnBetween(from_, end_, Progress(step));
    if (local_) {
        t->SetLocalRotation(q);
    } else {
        t->SetRotation(q);
    }
}

TurnDriver::TurnDriver(Transform* t, const Vector3& axis, float degrees)
    : TransformDriver(t), axis_(Vec3::Normalized(axis)), degrees_(degrees) {
    // angleAxis needs a unit axis, so an axis that normalizes to zero is replaced by up.
    if (axis_ == Vec3::zero) axis_ = Vec3::up;
}

void TurnDriver::Begin() {
    if (Transform* t = t_.get()) from_ = t->rotation();
}

void TurnDriver::Apply(const TweenStep& step) {
    Transform* t = t_.get();
    if (!t) return;
    // Scales the angle itself instead of mixing two rotations, so full turns survive: 720 degrees
    // at progress 0.5 is one whole turn.
    const float radians = degrees_ * Progress(step) * Mathf::Deg2Rad;
    t->SetRotation(glm::normalize(glm::angleAxis(radians, axis_) * from_));
}

EulerZDriver::EulerZDriver(Transform* t, float toZ, bool hasFrom, float fromZ)
    : TransformDriver(t), toZ_(toZ), fromZ_(fromZ), hasFrom_(hasFrom) {}

void EulerZDriver::Begin() {
    Transform* t = t_.get();
    if (!t) return;
    Vector3 e = t->localEulerAngles();
    // Apply writes x and y back from this copy at every step, so changes made to them by others
    // during the tween are lost.
    keep_ = e;
    if (!hasFrom_) fromZ_ = Quat::WrapAngle(e.z);
    begun_ = true;
    endZ_ = relative_ ? fromZ_ + toZ_ : toZ_;
}

bool EulerZDriver::SetRelative(bool on) {
    relative_ = on;
    if (begun_) endZ_ = relative_ ? fromZ_ + toZ_ : toZ_;
    return true;
}

void EulerZDriver::Apply(const TweenStep& step) {
    Transform* t = t_.get();
    if (!t) return;
    // Mixes z as a plain number of degrees, not the short way round: 0 to 720 spins twice.
    const float z = MixExact(fromZ_, endZ_, Progress(step));
    t->SetLocalRotation(Quat::Euler(keep_.x, keep_.y, z));
}

LookDriver::LookDriver(Transform* t, const Vector3& point, bool horizontal)
    : TransformDriver(t), point_(point), horizontal_(horizontal) {}

// Measures the direction to the point once; if the object moves later, the target facing is not
// updated.
void LookDriver::Begin() {
    Transform* t = t_.get();
    if (!t) return;
    from_ = t->rotation();
    Vector3 dir = point_ - t->position();
    if (horizontal_) {
        dir.y = 0;
        if (Vec3::SqrMagnitude(dir) < 1e-12f) return;  // straight above or below: nothing to turn
        // The x, z argument order makes yaw 0 point along +z and 90 along +x, so a direction of
        // (1, 0, 1) gives 45.
        const float yaw = std::atan2(dir.x, dir.z) * Mathf::Rad2Deg;
        yawDelta_ = Mathf::DeltaAngle(Quat::EulerAngles(from_).y, yaw);
        return;
    }
    // A point at the object's own position gives no direction, so the rotation is held.
    end_ = Vec3::SqrMagnitude(dir) < 1e-12f ? from_ : Quat::LookRotation(dir, Vec3::up);
}

void LookDriver::Apply(const TweenStep& step) {
    Transform* t = t_.get();
    if (!t) return;
    const float p = Progress(step);
    if (horizontal_) {
        // Turning about up on top of from_ keeps the starting tilt.
        t->SetRotation(glm::normalize(glm::angleAxis(yawDelta_ * p * Mathf::Deg2Rad, Vec3::up) * from_));
    } else {
        t->SetRotation(TurnBetween(from_, end_, p));
    }
}

// ---- punches and shakes -------------------------------------------------------------------------

PunchDriver::PunchDriver(Transform* t, TransformVector which, const Vector3& punch, int vibrato,
                         float elasticity)
    : TransformDriver(t),
      which_(which),
      punch_(punch),
      vibrato_(std::max(0, vibrato)),
      elasticity_(Mathf::Clamp01(elasticity)) {}

// vibrato + 1 half swings, alternating in sign and shrinking step by step. With vibrato 3,
// elasticity 0.5 and t = 0.375: phase is 1.5, k is 1, amplitude is 3/4 and the sine is -1, giving
// -0.375.
float PunchDriver::Wave(float t, int vibrato, float elasticity) {
    // Exactly zero at both ends, so the object finishes on its starting value.
    if (t <= 0.0f || t >= 1.0f) return 0.0f;
    const int halves = std::max(0, vibrato) + 1;
    const float phase = t * static_cast<float>(halves);
    const int k = std::min(halves - 1, static_cast<int>(phase));
    const float amplitude = static_cast<float>(halves - k) / static_cast<float>(halves);
    float s = std::sin(Mathf::PI * phase);
    // Elasticity scales only the swings against the punch; at 0 the object never goes behind its
    // start.
    if (s < 0) s *= elasticity;
    return amplitude * s;
}

void PunchDriver::Begin() {
    Transform* t = t_.get();
    if (!t) return;
    from_ = which_ == TransformVector::LocalScale ? t->localScale() : t->localPosition();
}

void PunchDriver::Apply(const TweenStep& step) {
    Transform* t = t_.get();
    if (!t) return;
    Vector3 v = from_ + punch_ * Wave(step.eased, vibrato_, elasticity_);
    if (which_ == TransformVector::LocalScale) {
        t->SetLocalScale(v);
    } else {
        t->SetLocalPosition(v);
    }
}

// Draws the whole shake up front as a list of offsets, so replaying the same driver repeats the
// same shake.
ShakeDriver::ShakeDriver(Transform* t, bool rotation, float seconds, const Vector3& strength, int vibrato,
                         float randomness, bool fadeOut)
    : TransformDriver(t), rotation_(rotation) {
    // Half a second at vibrato 10 makes 5 jolts, hence 6 keys counting the zero at each end. The
    // minimum of 2 leaves at least one key between them.
    const int jolts = std::max(2, static_cast<int>(std::max(0.0f, seconds) * std::max(0, vibrato)));
    const float spread = Mathf::Clamp(randomness, 0.0f, 180.0f);
    const Vector3 axes{strength.x != 0 ? 1.0f : 0.0f, strength.y != 0 ? 1.0f : 0.0f,
                       strength.z != 0 ? 1.0f : 0.0f};
    keys_.reserve(static_cast<size_t>(jolts) + 1);
    keys_.push_back(Vec3::zero);
    Vector3 dir = Random::onUnitSphere();
    for (int k = 1; k < jolts; ++k) {
        if (k > 1) {
            // Roughly back the other way, turned by up to `spread` degrees about a perpendicular axis.
            Vector3 axis = Vec3::Normalized(Vec3::Cross(dir, Random::onUnitSphere()));
            // A random vector parallel to dir gives no perpendicular, so a fixed one is tried.
            if (axis == Vec3::zero) axis = Vec3::Normalized(Vec3::Cross(dir, Vec3::right));
            // With a spread of 0 the shake goes straight back and forth.
            dir = Quat::AngleAxis(Random::Range(-spread, spread), axis) * -dir;
        }
        // Unused axes are dropped before normalizing, so the remaining ones get the full strength.
        Vector3 flat = Vec3::Normalized(dir * axes);
        if (flat == Vec3::zero) flat = axes;
        // With 5 jolts the inner keys fade through 0.8, 0.6, 0.4 and 0.2.
        const float fade = fadeOut ? 1.0f - static_cast<float>(k) / static_cast<float>(jolts) : 1.0f;
        keys_.push_back(flat * strength * fade);
    }
    keys_.push_back(Vec3::zero);
}

void ShakeDriver::Begin() {
    Transform* t = t_.get();
    if (!t) return;
    fromPos_ = t->localPosition();
    fromRot_ = t->localRotation();
}

void ShakeDriver::Apply(const TweenStep& step) {
    Transform* t = t_.get();
    if (!t) return;
    const size_t spans = keys_.size() - 1;
    const float f = Mathf::Clamp01(step.eased) * static_cast<float>(spans);
    // At eased = 1, f equals spans; the cap keeps k + 1 inside the list and the mix lands on the
    // last key. With 5 spans and eased = 0.5, f is 2.5: halfway between keys 2 and 3.
    const size_t k = std::min(spans - 1, static_cast<size_t>(f));
    const Vector3 offset = Vec3::LerpUnclamped(keys_[k], keys_[k + 1], f - static_cast<float>(k));
    if (rotation_) {
        t->SetLocalRotation(fromRot_ * Quat::Euler(offset));
    } else {
        t->SetLocalPosition(fromPos_ + offset);
    }
}

// ---- jumps and paths ----------------------------------------------------------------------------

JumpDriver::JumpDriver(Transform* t, const Vector3& to, float height, int jumps, bool local)
    : TransformDriver(t), to_(to), height_(height), jumps_(std::max(1, jumps)), local_(local) {}

void JumpDriver::Begin() {
    Transform* t = t_.get();
    if (!t) return;
    from_ = local_ ? t->localPosition() : t->position();
    begun_ = true;
    end_ = relative_ ? from_ + to_ : to_;
}

bool JumpDriver::SetRelative(bool on) {
    relative_ = on;
    if (begun_) end_ = relative_ ? from_ + to_ : to_;
    return true;
}

void JumpDriver::Apply(const TweenStep& step) {
    Transform* t = t_.get();
    if (!t) return;
    // Travel follows the eased time but the hops below follow the linear time, so every hop lasts
    // equally long whatever the ease.
    Vector3 v = MixExact(from_, end_, step.eased);
    if (step.linear > 0.0f && step.linear < 1.0f) {
        const float hops = step.linear * static_cast<float>(jumps_);
        const float phase = hops - std::floor(hops);
        // 4 * phase * (1 - phase) is 0 at take-off and landing and 1 midway. With 2 jumps and
        // height 3, linear = 0.125 gives phase 0.25 and a lift of 2.25.
        v.y += height_ * 4.0f * phase * (1.0f - phase);
    }
    if (local_) {
        t->SetLocalPosition(v);
    } else {
        t->SetPosition(v);
    }
}

PathDriver::PathDriver(Transform* t, std::vector<Vector3> points)
    : TransformDriver(t), given_(std::move(points)) {
    // One slot more than the given points, since index 0 holds the start that Begin reads.
    points_.resize(given_.size() + 1);
    distance_.resize(given_.size() + 1);
}

void PathDriver::Begin() {
    Transform* t = t_.get();
    if (!t) return;
    begun_ = true;
    points_[0] = t->position();
    Layout();
}

bool PathDriver::SetRelative(bool on) {
    relative_ = on;
    if (begun_) Layout();
    return true;
}

// Relative points are all offsets from the start, not from each other: a start at x = 1 with 2 and
// 4 given yields 1, 3, 5 and running distances 0, 2, 4.
void PathDriver::Layout() {
    for (size_t i = 0; i < given_.size(); ++i)
        points_[i + 1] = relative_ ? points_[0] + given_[i] : given_[i];
    distance_[0] = 0;
    for (size_t i = 1; i < points_.size(); ++i)
        distance_[i] = distance_[i - 1] + Vec3::Distance(points_[i - 1], points_[i]);
}

void PathDriver::Apply(const TweenStep& step) {
    Transform* t = t_.get();
    if (!t) return;
    const float total = distance_.back();
    // No given points, or all of them on the start. Leaving here also keeps the clamp below valid,
    // which needs at least two points.
    if (total <= 0.0f) {
        t->SetPosition(points_.back());
        return;
    }
    const float d = Mathf::Clamp01(step.eased) * total;
    // First point at or beyond d; the segment ends there.
    size_t i =
        static_cast<size_t>(std::lower_bound(distance_.begin(), distance_.end(), d) - distance_.begin());
    // At d = 0 the search returns index 0, which has no segment before it. For distances 0, 2, 6
    // and eased = 0.5, d is 3, i is 2 and f is (3 - 2) / 4 = 0.25.
    i = std::clamp<size_t>(i, 1, points_.size() - 1);
    const float span = distance_[i] - distance_[i - 1];
    // Repeated points make a segment of no length; its end is used instead of dividing by zero.
    const float f = span > 0 ? (d - distance_[i - 1]) / span : 1.0f;
    t->SetPosition(MixExact(points_[i - 1], points_[i], f));
}
