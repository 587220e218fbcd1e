// A state machine as data: parameters, layers of states playing clips, and the transitions between them.
#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/base/Json.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    int hash = 0;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    /// Starting value (bools and triggers: 0 or 1; ints: truncated).
    float defaultValue = 0;
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    /// Index into the controller's parameters.
    int parameter = -1;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
};

struct AnimatorTransition {
    /// Index of the destination state in the same layer.
    int destination = -1;
    /// All must hold; triggers among them are consumed when the transition starts.
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    /// Normalised time of the source from which the transition may start; below 1 it recurs every loop.
    float exitTime = 1;
    /// Seconds of cross-fade.
    float duration = 0.15f;
    /// Normalised time the destination starts from.
    float offset = 0;
    /// Any-state transitions only: may restart the state that is already playing.
    bool canTransitionToSelf = false;
};

/// A clip a state plays, or one child of a blend along a float parameter.
struct AnimatorMotion {
    /// Index into the controller's clips; -1 plays nothing (the state leaves the pose to lower layers).
    int clip = -1;
    float threshold = 0;
};

/// Type and settings of a state behaviour; the animator makes its own instance of each.
struct AnimatorBehaviourDef {
    std::string type;
    Json settings;
};

struct AnimatorState {
    std::string name;
    int hash = 0;
    /// One entry plays a clip; several blend by `blendParameter`, sorted by threshold.
    std::vector<AnimatorMotion> motions;
    int blendParameter = -1;
    float speed = 1;
    /// A float parameter that multiplies the speed (negative plays backwards, 0 holds); -1 for none.
    int speedParameter = -1;
    std::vector<AnimatorTransition> transitions;
    std::vector<AnimatorBehaviourDef> behaviours;
};

struct AnimatorLayer {
    std::string name;
    float weight = 1;
    /// Bones this layer writes, each with everything under it; empty writes every bone.
    std::vector<std::string> mask;
    int defaultState = 0;
    std::vector<AnimatorState> states;
    /// Checked before the current state's own transitions.
    std::vector<AnimatorTransition> anyStateTransitions;
};

/// Looks a clip up by name (null when there is none).
using ClipResolver = std::function<std::shared_ptr<const AnimationClip>(const std::string&)>;

class AnimatorController {
public:
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;
    std::vector<std::shared_ptr<const AnimationClip>> clips;
    /// Every bone some clip animates: the slots an animator binds to its object's transforms.
    std::vector<std::string> bones;
    /// Per clip, per track: the index into `bones`.
    std::vector<std::vector<int>> trackBones;

    /// The id of a parameter or state name (FNV-1a); stable across runs.
    static int StringToHash(std::string_view name);

    /// Index of the parameter with that hash, or -1.
    int FindParameter(int hash) const;
    /// Index of the state with that hash in the layer, or -1.
    int FindState(int layer, int hash) const;

    /// Reads a controller: {"name", "parameters": {name: "bool"|"int"|"float"|"trigger" or
    /// {"type", "default"}}, "layers": [{"name", "weight", "mask": [bones], "default": state,
    /// "states": [{"name", "clip" | "blend": {"parameter", "motions": [[clip, threshold], ...]}, "speed",
    /// "speedParameter", "behaviours": [{"type", ...}]}], "transitions": [{"from": state|"any", "to",
    /// "when": ["Trigger", "Bool", "!Bool", "Float > 0.5", "Int == 2", ...], "exitTime", "duration",
    /// "offset", "canTransitionToSelf"}]}]}.
    /// Bad entries are dropped with a warning; a controller with no usable state is an error.
    static Result<std::shared_ptr<AnimatorController>> FromJson(const Json& data, const ClipResolver& clips);
};
