// Puts an animator into a named state when it first runs (props and figures posed in the scene).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>

class Animator;

class PlayAnimationOnStart : public Component {
public:
    std::string _animationName;
    /// Left empty, the animator on the same object.
    Ref<Animator> _animator;

protected:
    void Start() override;
};
