// Tween factories: each builds the driver for its kind and hands it to the manager.
#include "engine/tween/Tw.h"

#include "engine/base/Log.h"
#include "engine/tween/TransformDrivers.h"

namespace {

/// A transform tween, or an inert handle (with a warning) when there is no transform.
template <class D, class... A>
Tween Make(const char* what, Transform* t, float seconds, A&&... args) {
    // The check comes before the driver is built, so no driver made here starts with a null
    // transform. The empty handle returned can still be chained: its setters find no tween and do
    // nothing.
    if (!t) {
        Debug::LogWarning("Tween {} on a null transform; nothing started", what);
        return {};
    }
    // The trailing arguments must follow the order of the constructor of D, after the transform.
    // The length goes to the manager only, so a driver that needs it has to receive it again among
    // those arguments.
    return TweenManager::Get().Create(std::make_unique<D>(t, std::forward<A>(args)...), seconds);
}

// Reorders its arguments for Make, which wants the length before the driver's own arguments.
Tween MakeVector(const char* what, Transform* t, TransformVector which, const Vector3& to, int axes,
                 float seconds) {
    return Make<VectorDriver>(what, t, seconds, which, to, axes);
}

}  // namespace

namespace Tw {

Tween Move(Transform* t, const Vector3& to, float seconds) {
    return MakeVector("Move", t, TransformVector::Position, to, kAxesAll, seconds);
}
// The zeros only fill the vector, and the axis mask says which component counts. MoveX to 5 passes
// {5, 0, 0} with mask 1, which does not send y and z to 0. The other single-axis factories work
// the same way.
Tween MoveX(Transform* t, float x, float seconds) {
    return MakeVector("MoveX", t, TransformVector::Position, {x, 0, 0}, kAxisX, seconds);
}
Tween MoveY(Transform* t, float y, float seconds) {
    return MakeVector("MoveY", t, TransformVector::Position, {0, y, 0}, kAxisY, seconds);
}
Tween MoveZ(Transform* t, float z, float seconds) {
    return MakeVector("MoveZ", t, TransformVector::Position, {0, 0, z}, kAxisZ, seconds);
}
Tween LocalMove(Transform* t, const Vector3& to, float seconds) {
    return MakeVector("LocalMove", t, TransformVector::LocalPosition, to, kAxesAll, seconds);
}
Tween LocalMoveX(Transform* t, float x, float seconds) {
    return MakeVector("LocalMoveX", t, TransformVector::LocalPosition, {x, 0, 0}, kAxisX, seconds);
}
Tween LocalMoveY(Transform* t, float y, float seconds) {
    return MakeVector("LocalMoveY", t, TransformVector::LocalPosition, {0, y, 0}, kAxisY, seconds);
}
Tween LocalMoveZ(Transform* t, float z, float seconds) {
    return MakeVector("LocalMoveZ", t, TransformVector::LocalPosition, {0, 0, z}, kAxisZ, seconds);
}
// Repeats the null check of Make because the driver needs a further call between its construction
// and its handover.
Tween MoveBy(Transform* t, const Vector3& offset, float seconds) {
    if (!t) {
        Debug::LogWarning("Tween MoveBy on a null transform; nothing started");
        return {};
    }
    auto driver = std::make_unique<VectorDriver>(t, TransformVector::Position, offset, kAxesAll);
    // Must come before Create: the move below empties `driver`. From here on, `offset` counts from
    // the start position and not as a world point, so an offset of {0, 2, 0} at height 3 ends at
    // height 5.
    driver->SetRelative(true);
    return TweenManager::Get().Create(std::move(driver), seconds);
}

Tween MoveLookingAt(Transform* t, const Vector3& to, const Vector3& point, float seconds) {
    if (!t) {
        Debug::LogWarning("Tween MoveLookingAt on a null transform; nothing started");
        return {};
    }
    auto driver = std::make_unique<VectorDriver>(t, TransformVector::Position, to, kAxesAll);
    // Set while this function still owns the driver, so the first write already has its point to
    // face.
    driver->LookAtEveryStep(point);
    return TweenManager::Get().Create(std::move(driver), seconds);
}

// The angles become a quaternion here, which keeps no count of turns. From no rotation, 270
// degrees about one axis is reached as 90 degrees the other way; RotateBy is the one for long
// turns.
Tween Rotate(Transform* t, const Vector3& euler, float seconds) {
    return Make<RotateDriver>("Rotate", t, seconds, Quat::Euler(euler), false);
}
Tween Rotate(Transform* t, const Quaternion& to, float seconds) {
    return Make<RotateDriver>("Rotate", t, seconds, to, false);
}
Tween LocalRotate(Transform* t, const Vector3& euler, float seconds) {
    return Make<RotateDriver>("LocalRotate", t, seconds, Quat::Euler(euler), true);
}
Tween LocalRotate(Transform* t, const Quaternion& to, float seconds) {
    return Make<RotateDriver>("LocalRotate", t, seconds, to, true);
}
// Hands over the axis and the degrees as they are, not a target rotation. As a target, 720 degrees
// would equal the start and nothing would move; as a number it makes two turns.
Tween RotateBy(Transform* t, const Vector3& axis, float degrees, float seconds) {
    return Make<TurnDriver>("RotateBy", t, seconds, axis, degrees);
}
Tween RotateByY(Transform* t, float degrees, float seconds) {
    return Make<TurnDriver>("RotateByY", t, seconds, Vec3::up, degrees);
}
// `false` says that no start was given, so the 0 after it is a filler and not a start angle.
Tween LocalRotateZLinear(Transform* t, float toZ, float seconds) {
    return Make<EulerZDriver>("LocalRotateZLinear", t, seconds, toZ, false, 0.0f);
}
// The caller gives the start first, but the driver takes the end first, so the two swap places
// here. Both are floats, and a mix-up would compile and swing backwards.
Tween LocalRotateZLinear(Transform* t, float fromZ, float toZ, float seconds) {
    return Make<EulerZDriver>("LocalRotateZLinear", t, seconds, toZ, true, fromZ);
}
Tween LookAt(Transform* t, const Vector3& point, float seconds) {
    return Make<LookDriver>("LookAt", t, seconds, point, false);
}
// The same driver as LookAt; the last argument limits the turn to the world Y axis.
Tween LookAtHorizontal(Transform* t, const Vector3& point, float seconds) {
    return Make<LookDriver>("LookAtHorizontal", t, seconds, point, true);
}

Tween Scale(Transform* t, const Vector3& to, float seconds) {
    return MakeVector("Scale", t, TransformVector::LocalScale, to, kAxesAll, seconds);
}
// Spreads one factor over three axes, so 2 becomes {2, 2, 2}. A scale that was uneven at the start
// is even at the end.
Tween Scale(Transform* t, float to, float seconds) {
    return MakeVector("Scale", t, TransformVector::LocalScale, {to, to, to}, kAxesAll, seconds);
}
Tween ScaleX(Transform* t, float x, float seconds) {
    return MakeVector("ScaleX", t, TransformVector::LocalScale, {x, 0, 0}, kAxisX, seconds);
}
Tween ScaleY(Transform* t, float y, float seconds) {
    return MakeVector("ScaleY", t, TransformVector::LocalScale, {0, y, 0}, kAxisY, seconds);
}
Tween ScaleZ(Transform* t, float z, float seconds) {
    return MakeVector("ScaleZ", t, TransformVector::LocalScale, {0, 0, z}, kAxisZ, seconds);
}

Tween PunchScale(Transform* t, const Vector3& punch, float seconds, int vibrato, float elasticity) {
    return Make<PunchDriver>("PunchScale", t, seconds, TransformVector::LocalScale, punch, vibrato,
                             elasticity);
}
// Works on the local position, so the offset is measured in the parent's space and a moving parent
// still carries the object along.
Tween PunchPosition(Transform* t, const Vector3& punch, float seconds, int vibrato, float elasticity) {
    return Make<PunchDriver>("PunchPosition", t, seconds, TransformVector::LocalPosition, punch, vibrato,
                             elasticity);
}
Tween ShakePosition(Transform* t, float seconds, const Vector3& strength, int vibrato, float randomness,
                    bool fadeOut) {
    // The length is passed twice: first to Make for the tween, then to the driver, which needs it
    // to turn jolts per second into a number of jolts. At 10 per second, half a second has room
    // for about 5. The two values must stay equal. The `false` before the second one selects
    // position.
    return Make<ShakeDriver>("ShakePosition", t, seconds, false, seconds, strength, vibrato, randomness,
                             fadeOut);
}
Tween ShakeRotation(Transform* t, float seconds, const Vector3& strength, int vibrato, float randomness,
                    bool fadeOut) {
    // `true` selects rotation, so `strength` is read as degrees and not as units of distance.
    return Make<ShakeDriver>("ShakeRotation", t, seconds, true, seconds, strength, vibrato, randomness,
                             fadeOut);
}

// The last argument picks the space in which `to` is read: false for world here, true for local in
// LocalJump.
Tween Jump(Transform* t, const Vector3& to, float height, int jumps, float seconds) {
    return Make<JumpDriver>("Jump", t, seconds, to, height, jumps, false);
}
Tween LocalJump(Transform* t, const Vector3& to, float height, int jumps, float seconds) {
    return Make<JumpDriver>("LocalJump", t, seconds, to, height, jumps, true);
}
Tween Path(Transform* t, std::vector<Vector3> points, float seconds) {
    // Tested before the points are moved away below. It only warns: the tween is still created, so
    // it lasts its full time and its callbacks remain usable.
    if (points.empty()) Debug::LogWarning("Tween Path with no points; the object stays where it is");
    return Make<PathDriver>("Path", t, seconds, std::move(points));
}

Tween Timer(float seconds) {
    // A null driver means there is nothing to write; the tween is only a length of time with
    // callbacks.
    return TweenManager::Get().Create(nullptr, seconds);
}
Tween DelayedCall(float delay, std::function<void()> fn) {
    // The callback is attached after the timer exists. That is in time even for a delay of 0,
    // which completes in a later tween pass and not inside Timer. The callback sits in the
    // OnComplete slot, so calling OnComplete on the returned handle replaces `fn`.
    return Timer(delay).OnComplete(std::move(fn));
}
Tween VirtualFloat(float length) {
    // `length` is both the end value and the duration, and the null setter means no step's value
    // is handed on.
    return Value<float>(0.0f, length, length, nullptr);
}

Sequence NewSequence() {
    return TweenManager::Get().CreateSequence();
}
int Kill(const Object* target, bool complete) {
    // Find may return null, unlike the use of Get above. Without a manager no tween can exist, so
    // the count is 0.
    TweenManager* m = TweenManager::Find();
    return m ? m->KillTarget(target, complete) : 0;
}
bool IsTweening(const Object* target) {
    TweenManager* m = TweenManager::Find();
    // No manager counts as not tweening, so this can be asked before the first tween is made.
    return m && m->IsTweening(target);
}

}  // namespace Tw
