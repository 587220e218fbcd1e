// Hooks on animator states (enter and exit), made per animator from the types named in controller data.
#pragma once

#include "engine/base/Json.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Animator;

/// What a hook learns about the state it is called for.
struct AnimatorStateInfo {
    int nameHash = 0;
    std::string_view name;
    /// Passes of the clip since the state began: grows past 1 while a looping state plays on.
    float normalizedTime = 0;
    /// Seconds of one pass.
    float length = 0;
    /// The state's speed times its speed parameter (the animator's own speed not included).
    float speed = 1;
    bool loop = false;
    bool IsName(std::string_view n) const { return name == n; }
};

class AnimatorStateBehaviour {
public:
    virtual ~AnimatorStateBehaviour() = default;
    /// The state became current or the destination of a transition.
    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
    /// The state stopped playing (its transition out completed, or `Play` left it).
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}

    using Factory = std::function<std::unique_ptr<AnimatorStateBehaviour>(const Json& settings)>;
    /// Makes `type` available to controller data; a second registration replaces the first.
    static void Register(const std::string& type, Factory factory);
    /// A fresh behaviour of that type, or null (with a warning) when the type is unknown.
    static std::unique_ptr<AnimatorStateBehaviour> Create(const std::string& type, const Json& settings);
};

/// Sets an int parameter to a uniform draw from `minValue` to `maxValue`, both included, on entering the
/// state. Data: {"type": "RandomInt", "parameter": "RandomInt", "min": 0, "max": 1}.
class RandomIntBehaviour : public AnimatorStateBehaviour {
public:
    std::string parameterName = "RandomInt";
    int minValue = 0;
    int maxValue = 1;
    void OnStateEnter(Animator& animator, const AnimatorStateInfo& state, int layer) override;
};

/// Clears triggers on entering the state, so a trigger left set before it (say a pose asked for on the last
/// still frame before a win) does not fire later from whatever state follows.
/// Data: {"type": "ResetTriggers", "triggers": ["Pose", ...]}.
class ResetTriggersBehaviour : public AnimatorStateBehaviour {
public:
    std::vector<std::string> triggers;
    void OnStateEnter(Animator& animator, const AnimatorStateInfo& state, int layer) override;
};
