// A tiny rig and controllers written inline, so each animator test shows the rule it pins.
#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

/// Clips any test controller may name: one bone ("bone") held at an angle about x, or moving.
inline const char* kTestClips = R"([
  {"name": "at0", "length": 1, "bones": {"bone": [[0, 0, 0, 0]]}},
  {"name": "at90", "length": 1, "bones": {"bone": [[0, 90, 0, 0]]}},
  {"name": "oneSecond", "length": 1, "interpolation": "linear", "bones": {"bone": [[0, 0, 0, 0], [1, 60, 0, 0]]}},
  {"name": "halfSecondLoop", "length": 0.5, "loop": true, "bones": {"bone": [[0, 0, 0, 0], [0.25, 30, 0, 0]]},
   "events": [{"time": 0.5, "function": "Raise", "string": "Step"}]}
])";

/// Reads a controller from inline JSON over `kTestClips`; fails the test when it cannot.
inline std::shared_ptr<const AnimatorController> TestController(const std::string& json) {
    std::map<std::string, std::shared_ptr<const AnimationClip>> clips;
    for (const auto& c : Json::parse(kTestClips)) {
        auto clip = AnimationClip::FromJson(c);
        EXPECT_TRUE(clip.ok()) << clip.error();
        if (clip) clips[clip.value()->name] = clip.value();
    }
    auto read = AnimatorController::FromJson(Json::parse(json), [&](const std::string& name) {
        auto it = clips.find(name);
        return it == clips.end() ? nullptr : it->second;
    });
    EXPECT_TRUE(read.ok()) << (read ? "" : read.error());
    return read ? read.value() : nullptr;
}

/// An object "rig" with a child "bone", and an animator on the rig.
struct TestRig {
    GameObject* root = GameObject::Create("rig");
    Transform* bone = GameObject::Create("bone", root->transform())->transform();
    Animator* animator = root->AddComponent<Animator>();

    explicit TestRig(const std::string& controllerJson) {
        animator->SetController(TestController(controllerJson));
    }
    /// The bone's angle about x, degrees in (-180, 180].
    float angle() const { return Quat::WrapAngle(bone->localEulerAngles().x); }
    std::string state(int layer = 0) const { return std::string(animator->GetCurrentStateName(layer)); }
};
