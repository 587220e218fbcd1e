// The red overlay of a red light: shown for half a second, hidden for half a second, while it is on.
#pragma once

#include "engine/core/Component.h"

class Image;

namespace Game1 {

class AnimRedWarning : public Component {
public:
    /// Taken from its own object when not set.
    Image* _img = nullptr;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    Routine Blink();
};

}  // namespace Game1
