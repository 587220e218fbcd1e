// The registry of state behaviour types, and the behaviours controller data can name.
#include "engine/anim/AnimatorStateBehaviour.h"

#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"

#include <map>

namespace {

// Turns the type names found in controller data into live behaviour objects. Create looks a name
// up in one shared map of factories and passes the entry's settings to the match, while Register
// writes to that same map. The map is a function-local static, built with its two stock entries on
// first use, so Register can be called during static initialisation of other source files.
std::map<std::string, AnimatorStateBehaviour::Factory>& Registry() {
    static std::map<std::string, AnimatorStateBehaviour::Factory> types = {
        {"RandomInt",
         [](const Json& s) {
             auto b = std::make_unique<RandomIntBehaviour>();
             b->parameterName = JsonUtil::GetString(s, "parameter", b->parameterName);
             b->minValue = JsonUtil::GetInt(s, "min", b->minValue);
             b->maxValue = JsonUtil::GetInt(s, "max", b->maxValue);
             // An inverted range collapses to its minimum: min 5 with max 2 becomes 5 to 5, and
             // entering the state then sets 5.
             if (b->maxValue < b->minValue) {
                 Debug::LogWarning("RandomInt behaviour: max {} is below min {}; min used for both",
                                   b->maxValue, b->minValue);
                 b->maxValue = b->minValue;
             }
             return std::unique_ptr<AnimatorStateBehaviour>(std::move(b));
         }},
        {"ResetTriggers",
         [](const Json& s) {
             auto b = std::make_unique<ResetTriggersBehaviour>();
             if (auto it = s.find("triggers"); it != s.end() && it->is_array())
                 for (const auto& t : *it)
                     if (t.is_string()) b->triggers.push_back(t.get<std::string>());
             // An empty list is only warned about; the behaviour is still made and clears nothing.
             if (b->triggers.empty())
                 Debug::LogWarning("ResetTriggers behaviour: no \"triggers\" list of names");
             return std::unique_ptr<AnimatorStateBehaviour>(std::move(b));
         }},
    };
    return types;
}

}  // namespace

void AnimatorStateBehaviour::Register(const std::string& type, Factory factory) {
    Registry()[type] = std::move(factory);
}

std::unique_ptr<AnimatorStateBehaviour> AnimatorStateBehaviour::Create(const std::string& type,
                                                                       const Json& settings) {
    auto it = Registry().find(type);
    if (it == Registry().end()) {
        Debug::LogWarning("Animator: unknown state behaviour type '{}'; left out", type);
        // Callers must expect null here and carry on without the behaviour.
        return nullptr;
    }
    return it->second(settings);
}

void RandomIntBehaviour::OnStateEnter(Animator& animator, const AnimatorStateInfo&, int) {
    // The upper bound is exclusive, so adding 1 lets maxValue itself be drawn.
    animator.SetInteger(parameterName, Random::Range(minValue, maxValue + 1));
}

void ResetTriggersBehaviour::OnStateEnter(Animator& animator, const AnimatorStateInfo&, int) {
    for (const auto& t : triggers)
        animator.ResetTrigger(t);
}
