// Test fixture for tweens: a headless engine, objects to move and a hook that runs inside Update.
#pragma once

#include "engine/base/Log.h"
#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

/// Calls `onUpdate` from its object's Update: what it starts, starts inside a frame before the tween pass.
class UpdateHook : public Component {
public:
    std::function<void()> onUpdate;
    void Update() override {
        if (onUpdate) onUpdate();
    }
};

class TweenTest : public ::testing::Test {
protected:
    Engine engine;
    LogCapture log;

    /// A new active object at the origin.
    Transform* Make(const char* name = "thing") { return GameObject::Create(name)->transform(); }
    /// Frames of 1/60 s covering `seconds`.
    void RunSeconds(double seconds) { engine.RunFrames(std::llround(seconds * 60.0)); }
};

inline ::testing::AssertionResult Near(const Vector3& actual, const Vector3& expected,
                                       float tolerance = 1e-3f) {
    if (Vec3::Distance(actual, expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not within " << tolerance
           << " of (" << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

/// Same rotation (a quaternion and its negation count as one).
inline ::testing::AssertionResult SameRotation(const Quaternion& actual, const Quaternion& expected,
                                               float degrees = 0.05f) {
    const float angle = Quat::Angle(actual, expected);
    if (angle <= degrees) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "rotations differ by " << angle << " degrees";
}
