// Drift: restarts from `_posFrom` on every enable, linear, back and forth for ever.
#include "ui/motion/AutoMoveUI.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tw.h"
#include "engine/ui/RectTransform.h"

// Starts an endless position tween on enable and kills it on disable or destroy, adding a
// `RectTransform` if the object has none.
void AutoMoveUI::OnEnable() {
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) rt = gameObject()->AddComponent<RectTransform>();
    tween_.Kill();
    rt->SetAnchoredPosition3D(_posFrom);
    // The loop never ends by itself and its callback holds `rt`, so the handle is kept for
    // killing.
    tween_ =
        Tw::Value<Vector3>(_posFrom, _posTo, _timeMove, [rt](Vector3 p) { rt->SetAnchoredPosition3D(p); })
            .SetEase(Ease::Linear)
            .SetLoops(-1, LoopType::Yoyo)
            .SetTarget(rt);
}

void AutoMoveUI::OnDisable() {
    tween_.Kill();
}

void AutoMoveUI::OnDestroy() {
    tween_.Kill();
}
