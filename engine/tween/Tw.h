// Tween factories: every way the game starts a tween, a sequence or a delayed call.
//
// Every factory returns a running Tween (ease OutQuad, one play, scaled time) that the chained setters
// of Tween adjust in the same statement. Times are seconds, angles degrees, positions world units.
// A 0 s tween writes its end value before the factory returns and completes in the next tween pass.
// Transform tweens target their transform: `Tw::Kill(transform)` stops them, and they stop silently
// once the transform's object is destroyed.
//
// Anything that is not a Transform (UI images and canvas groups, lights, sliders, material colours)
// is tweened through a setter tween with its owner as target, so that killing the owner's tweens
// finds it and a destroyed owner stops it before the setter can touch freed memory:
//
//     Tw::To<Color>([img] { return img->color; }, [img](Color c) { img->color = c; }, Color::Red(), 0.25f)
//         .SetTarget(img);
//
// Kinds with a fixed start use Tw::Value(from, to, seconds, setter).SetTarget(owner) instead.
#pragma once

#include "engine/base/Math.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/ValueDrivers.h"

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace Tw {

// ---- moves ----

/// World position to `to`.
Tween Move(Transform* t, const Vector3& to, float seconds);
/// One world axis to a coordinate; the other axes are left to others.
Tween MoveX(Transform* t, float x, float seconds);
Tween MoveY(Transform* t, float y, float seconds);
Tween MoveZ(Transform* t, float z, float seconds);
/// Local position to `to`.
Tween LocalMove(Transform* t, const Vector3& to, float seconds);
Tween LocalMoveX(Transform* t, float x, float seconds);
Tween LocalMoveY(Transform* t, float y, float seconds);
Tween LocalMoveZ(Transform* t, float z, float seconds);
/// World position by an offset from where it is when the tween starts.
Tween MoveBy(Transform* t, const Vector3& offset, float seconds);
/// World position to `to`, facing `point` after every step.
Tween MoveLookingAt(Transform* t, const Vector3& to, const Vector3& point, float seconds);

// ---- rotations ----

/// World rotation to Euler angles, by the shortest turn.
Tween Rotate(Transform* t, const Vector3& euler, float seconds);
Tween Rotate(Transform* t, const Quaternion& to, float seconds);
/// Local rotation to Euler angles, by the shortest turn.
Tween LocalRotate(Transform* t, const Vector3& euler, float seconds);
Tween LocalRotate(Transform* t, const Quaternion& to, float seconds);
/// Turns by `degrees` about a world axis from where it is, the full amount (432 is 1.2 turns).
Tween RotateBy(Transform* t, const Vector3& axis, float degrees, float seconds);
/// Turns by `degrees` about the world Y axis, the full amount.
Tween RotateByY(Transform* t, float degrees, float seconds);
/// Local Euler z from its current value (mapped to (-180, 180]) to `toZ` as a number: -90 to 90 swings
/// through 0 and never flips the short way.
Tween LocalRotateZLinear(Transform* t, float toZ, float seconds);
Tween LocalRotateZLinear(Transform* t, float fromZ, float toZ, float seconds);
/// Turns to face a world point (forward towards it, up kept near world up).
Tween LookAt(Transform* t, const Vector3& point, float seconds);
/// Turns about the world Y axis only, to face a point horizontally.
Tween LookAtHorizontal(Transform* t, const Vector3& point, float seconds);

// ---- scale ----

/// Local scale to a vector.
Tween Scale(Transform* t, const Vector3& to, float seconds);
/// Local scale to the same factor on every axis.
Tween Scale(Transform* t, float to, float seconds);
Tween ScaleX(Transform* t, float x, float seconds);
Tween ScaleY(Transform* t, float y, float seconds);
Tween ScaleZ(Transform* t, float z, float seconds);

// ---- punches and shakes: all end where they started ----

/// Local scale out by `punch` and back; `vibrato` extra swings, `elasticity` (0..1) how far they go
/// back past the start. Vibrato 0 with elasticity 0 is a single out-and-back.
Tween PunchScale(Transform* t, const Vector3& punch, float seconds, int vibrato = 10, float elasticity = 1);
/// Local position out by `punch` and back, as PunchScale.
Tween PunchPosition(Transform* t, const Vector3& punch, float seconds, int vibrato = 10,
                    float elasticity = 1);
/// Random jolts of the local position within `strength` per axis; `vibrato` jolts per second, each
/// turned up to `randomness` degrees (0..180) from the opposite of the last; shrinking if `fadeOut`.
Tween ShakePosition(Transform* t, float seconds, const Vector3& strength, int vibrato = 10,
                    float randomness = 90, bool fadeOut = true);
/// Random jolts of the local rotation within `strength` degrees per Euler axis, as ShakePosition.
Tween ShakeRotation(Transform* t, float seconds, const Vector3& strength, int vibrato = 10,
                    float randomness = 90, bool fadeOut = true);

// ---- jumps and paths ----

/// World position to `to` in `jumps` hops of `height`: the straight part follows the ease, each hop
/// is an up-then-down arc. OnStart fires when the delay ends, OnComplete at the landing.
Tween Jump(Transform* t, const Vector3& to, float height, int jumps, float seconds);
/// The same in local space.
Tween LocalJump(Transform* t, const Vector3& to, float height, int jumps, float seconds);
/// World position from where it is through `points`, on straight segments at constant speed; the
/// rotation is left alone. Pair with Ease::Linear for an even speed.
Tween Path(Transform* t, std::vector<Vector3> points, float seconds);

// ---- values, timers, delayed calls ----

/// Completes after `seconds` and writes nothing (a 0 s timer completes in the next tween pass).
Tween Timer(float seconds);
/// `fn` after `delay` seconds (game time; SetUnscaled for real time). Kill the handle or its target
/// to cancel it; nothing else does.
Tween DelayedCall(float delay, std::function<void()> fn);
/// A float from 0 to `length` over `length` seconds, applied to nothing (a timer with that name).
Tween VirtualFloat(float length);

/// From `from` to `to`, handing each step's value to `onValue`.
template <TweenValue T>
Tween Value(T from, T to, float seconds, std::type_identity_t<std::function<void(T)>> onValue) {
    return TweenManager::Get().Create(std::make_unique<ValueDriver<T>>(nullptr, std::move(onValue), from, to),
                                      seconds);
}

/// From the getter's value when the tween starts to `to`, through the setter. Set the owner of the
/// value as target (see the top of this file). T is deduced from `to`: pass 1.0f, not 1.
template <TweenValue T>
Tween To(std::type_identity_t<std::function<T()>> get, std::type_identity_t<std::function<void(T)>> set, T to,
         float seconds) {
    return TweenManager::Get().Create(
        std::make_unique<ValueDriver<T>>(std::move(get), std::move(set), T{}, to), seconds);
}

// ---- sequences and control ----

/// An empty sequence; fill it in the same frame.
Sequence NewSequence();
/// Kills every tween targeting exactly `target` (no end value, no OnComplete unless `complete`), those
/// inside sequences too; the count. Transform tweens target the Transform, not its GameObject.
int Kill(const Object* target, bool complete = false);
/// True while a tween targeting `target` runs.
bool IsTweening(const Object* target);

}  // namespace Tw
