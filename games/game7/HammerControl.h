// The hammer that swings down on a hit hole.
#pragma once

#include "engine/core/Component.h"

namespace Game7 {

/// Shown on a hit, swung from `_startRot` to `_endRot` about its local z, hidden `_timeHide` seconds
/// after the swing began. A hit while it shows does not swing it again.
class HammerControl : public Component {
public:
    float _startRot = 60;
    float _endRot = -10;
    float _time = 0.12f;
    float _timeHide = 0.3f;
    /// The swinging part (the pivot is this object; its children are the handle and the head).
    GameObject* _model = nullptr;

    void Hit();
    bool showing() const { return _showing; }

protected:
    void Update() override;

private:
    void SetAngle(float z);

    bool _showing = false;
    float _elapsed = 0;
};

}  // namespace Game7
