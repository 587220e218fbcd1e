// A clip's call as delivered to the animator's listeners, and the interface components implement to hear it.
#pragma once

#include <string_view>

/// Valid only during the call: the texts point into the clip.
struct AnimationEvent {
    std::string_view functionName;
    std::string_view stringParameter;
    float floatParameter = 0;
    int intParameter = 0;
    std::string_view clipName;
    /// Where in the clip the event sits, 0..1.
    float normalizedTime = 0;
    int stateHash = 0;
    int layer = 0;
};

/// Implemented by components on an animator's object to receive its clips' events.
class IAnimationEventHandler {
public:
    virtual ~IAnimationEventHandler() = default;
    virtual void OnAnimationEvent(const AnimationEvent& e) = 0;
};
