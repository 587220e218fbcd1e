// Drivers that write a Transform: position, rotation, scale, punches, shakes, jumps and paths.
#pragma once

#include "engine/base/Math.h"
#include "engine/core/Object.h"
#include "engine/core/RoutinePool.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenDriver.h"

#include <vector>

/// Which vector of a transform a driver writes.
enum class TransformVector { Position, LocalPosition, LocalScale };

/// Axis bits for single-axis tweens.
enum : int { kAxisX = 1, kAxisY = 2, kAxisZ = 4, kAxesAll = 7 };

/// `from` turned towards `to` by `p` of the shortest turn between them (p outside [0, 1] turns on);
/// exactly `from` at 0 and `to` at 1.
Quaternion TurnBetween(const Quaternion& from, const Quaternion& to, float p);

/// `a` towards `b` by `p`, unclamped; exactly `a` at 0 and `b` at 1.
inline float MixExact(float a, float b, float p) {
    return a * (1.0f - p) + b * p;
}
inline Vector3 MixExact(const Vector3& a, const Vector3& b, float p) {
    return a * (1.0f - p) + b * p;
}

/// Base of the drivers: holds the transform checked every frame.
class TransformDriver : public TweenDriver {
public:
    explicit TransformDriver(Transform* t) : t_(t) {}
    bool Alive() const override { return static_cast<bool>(t_); }
    Object* DefaultTarget() const override { return t_.get(); }

protected:
    Ref<Transform> t_;
};

/// A position or scale to a vector, on every axis or on some; optionally looking at a point on every
/// step. Single-axis drivers leave the other axes to whoever else writes them.
class VectorDriver : public TransformDriver {
public:
    VectorDriver(Transform* t, TransformVector which, const Vector3& to, int axes = kAxesAll);
    /// Faces `point` after every write (moves only).
    void LookAtEveryStep(const Vector3& point);
    void Begin() override;
    void Apply(const TweenStep& step) override;
    bool SetRelative(bool on) override;

private:
    Vector3 Read() const;
    void Write(const Vector3& v);

    TransformVector which_;
    Vector3 to_, from_{}, end_{};
    int axes_;
    bool relative_ = false;
    bool begun_ = false;
    bool look_ = false;
    Vector3 lookPoint_{};
};

/// A world or local rotation to a target by the shortest turn; relative: the target in the object's
/// own axes, applied after the start rotation.
class RotateDriver : public TransformDriver {
public:
    RotateDriver(Transform* t, const Quaternion& to, bool local);
    void Begin() override;
    void Apply(const TweenStep& step) override;
    bool SetRelative(bool on) override;

private:
    Quaternion to_, from_{}, end_{};
    bool local_;
    bool relative_ = false;
    bool begun_ = false;
};

/// A turn of a given number of degrees about a world axis, the full amount (720 turns twice).
class TurnDriver : public TransformDriver {
public:
    TurnDriver(Transform* t, const Vector3& axis, float degrees);
    void Begin() override;
    void Apply(const TweenStep& step) override;

private:
    Vector3 axis_;
    float degrees_;
    Quaternion from_{};
};

/// The local Euler z interpolated as a number, so that a swing of 180° or more goes the way the
/// numbers say; x and y stay as they were at the start.
class EulerZDriver : public TransformDriver {
public:
    /// Without `fromZ` the start is the current local z mapped to (-180, 180].
    EulerZDriver(Transform* t, float toZ, bool hasFrom, float fromZ);
    void Begin() override;
    void Apply(const TweenStep& step) override;
    bool SetRelative(bool on) override;

private:
    float toZ_, fromZ_, endZ_ = 0;
    bool hasFrom_;
    bool relative_ = false;
    bool begun_ = false;
    Vector3 keep_{};
};

/// Turns to face a world point: fully, or about the world Y axis only (horizontal).
class LookDriver : public TransformDriver {
public:
    LookDriver(Transform* t, const Vector3& point, bool horizontal);
    void Begin() override;
    void Apply(const TweenStep& step) override;

private:
    Vector3 point_;
    bool horizontal_;
    Quaternion from_{}, end_{};
    float yawDelta_ = 0;
};

/// Out by `punch` and back, oscillating `vibrato` extra half-waves that shrink, the swings back past
/// the start scaled by `elasticity` (0..1). Ends at the start value.
class PunchDriver : public TransformDriver {
public:
    PunchDriver(Transform* t, TransformVector which, const Vector3& punch, int vibrato, float elasticity);
    void Begin() override;
    void Apply(const TweenStep& step) override;
    /// The punch's offset factor at progress `t`.
    static float Wave(float t, int vibrato, float elasticity);

private:
    TransformVector which_;
    Vector3 punch_, from_{};
    int vibrato_;
    float elasticity_;
};

/// Random jolts of a local position or local rotation (Euler degrees), `vibrato` jolts per second,
/// each turned from the last by up to `randomness` degrees, shrinking to nothing with `fadeOut`.
/// Ends at the start value. The jolts are drawn from the engine's Random when the tween is created.
class ShakeDriver : public TransformDriver {
public:
    ShakeDriver(Transform* t, bool rotation, float seconds, const Vector3& strength, int vibrato,
                float randomness, bool fadeOut);
    void Begin() override;
    void Apply(const TweenStep& step) override;

private:
    bool rotation_;
    // Offsets at evenly spaced times; first and last are zero. Pooled like the driver, so a shake started
    // mid-play (a hit, a stab) does not reach the heap.
    std::vector<Vector3, RoutinePool::Allocator<Vector3>> keys_;
    Vector3 fromPos_{};
    Quaternion fromRot_{};
};

/// To a point in `jumps` hops: the straight-line part follows the ease, and each hop adds an
/// up-then-down arc of `height` over an equal share of the time.
class JumpDriver : public TransformDriver {
public:
    JumpDriver(Transform* t, const Vector3& to, float height, int jumps, bool local);
    void Begin() override;
    void Apply(const TweenStep& step) override;
    bool SetRelative(bool on) override;

private:
    Vector3 to_, from_{}, end_{};
    float height_;
    int jumps_;
    bool local_;
    bool relative_ = false;
    bool begun_ = false;
};

/// Through world points from the start position, on straight segments at constant speed.
class PathDriver : public TransformDriver {
public:
    PathDriver(Transform* t, std::vector<Vector3> points);
    void Begin() override;
    void Apply(const TweenStep& step) override;
    bool SetRelative(bool on) override;

private:
    /// Points and distances from the start position.
    void Layout();

    std::vector<Vector3> given_;
    std::vector<Vector3> points_;  // start position, then the given points
    std::vector<float> distance_;  // path length up to each point
    bool relative_ = false;
    bool begun_ = false;
};
