// Drivers for plain values: a float, vector, colour or rotation handed to a setter on every step.
#pragma once

#include "engine/base/Math.h"
#include "engine/tween/TransformDrivers.h"
#include "engine/tween/TweenDriver.h"

#include <concepts>
#include <functional>
#include <utility>

/// The value types a value or setter tween can carry.
template <class T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, Vector3> || std::same_as<T, Color> ||
    std::same_as<T, Quaternion>;

namespace TweenMath {

inline float Offset(float from, float by) {
    return from + by;
}
inline Vector3 Offset(const Vector3& from, const Vector3& by) {
    return from + by;
}
inline Color Offset(const Color& from, const Color& by) {
    return {from.r + by.r, from.g + by.g, from.b + by.b, from.a + by.a};
}
/// A rotation offset is applied in the start rotation's own axes.
inline Quaternion Offset(const Quaternion& from, const Quaternion& by) {
    return glm::normalize(from * by);
}

/// `a` towards `b` by `p`, unclamped (eases may overshoot; incremental loops go past 1). Exactly `a`
/// at 0 and exactly `b` at 1, so that a finished tween leaves the very value it was given.
inline float Mix(float a, float b, float p) {
    return MixExact(a, b, p);
}
inline Vector3 Mix(const Vector3& a, const Vector3& b, float p) {
    return MixExact(a, b, p);
}
inline Color Mix(const Color& a, const Color& b, float p) {
    return {Mix(a.r, b.r, p), Mix(a.g, b.g, p), Mix(a.b, b.b, p), Mix(a.a, b.a, p)};
}
/// Rotations take the shortest turn.
inline Quaternion Mix(const Quaternion& a, const Quaternion& b, float p) {
    return TurnBetween(a, b, p);
}

}  // namespace TweenMath

/// From a start value to an end value, handed to a setter. The start is fixed when created, or read
/// from a getter when the tween starts.
template <TweenValue T>
class ValueDriver : public TweenDriver {
public:
    ValueDriver(std::function<T()> get, std::function<void(T)> set, T from, T to)
        : get_(std::move(get)), set_(std::move(set)), from_(from), to_(to), end_(to) {}

    void Begin() override {
        if (get_) from_ = get_();
        begun_ = true;
        end_ = relative_ ? TweenMath::Offset(from_, to_) : to_;
    }
    void Apply(const TweenStep& step) override {
        if (set_) set_(TweenMath::Mix(from_, end_, static_cast<float>(step.loops) + step.eased));
    }
    bool SetRelative(bool on) override {
        relative_ = on;
        if (begun_) end_ = relative_ ? TweenMath::Offset(from_, to_) : to_;
        return true;
    }

private:
    std::function<T()> get_;
    std::function<void(T)> set_;
    T from_, to_, end_;
    bool relative_ = false;
    bool begun_ = false;
};
