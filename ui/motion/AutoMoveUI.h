// A UI element that drifts between two anchored positions for as long as it is enabled.
#pragma once

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

class AutoMoveUI : public Component {
public:
    /// Anchored positions, canvas units.
    Vector3 _posFrom{0, 0, 0};
    Vector3 _posTo{0, 20, 0};
    /// Seconds of one way.
    float _timeMove = 1;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Tween tween_;
};
