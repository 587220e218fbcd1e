// Opening a case.
#include "games/game3/DalgonaCase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/spline/Spline.h"
#include "engine/tween/Tw.h"
#include "games/game3/CameraControl.h"
#include "games/game3/Dalgona.h"
#include "games/game3/Game3Control.h"
#include "games/game3/NeedleControl.h"

namespace Game3 {

namespace {
/// World x the lid slides to, on the side of the room the case stands.
constexpr float kLidSlideX = 10;
constexpr float kLidSeconds = 1;
constexpr float kZoomSeconds = 1;
}  // namespace

// The flag goes up before anything else, so a second tap on the same case cannot draw another
// shape or send the needle again.
void DalgonaCase::Active() {
    if (_opened) return;
    _opened = true;
    const Vector3 pos = transform()->position();
    if (_cover) {
        GameObject* lid = _cover;
        // A case at x = 0 counts as standing on the right: its lid goes to x = 10, while one at x
        // = -2 sends it to -10.
        Tw::MoveX(lid->transform(), pos.x >= 0 ? kLidSlideX : -kLidSlideX, kLidSeconds)
            .OnComplete([lid = Ref<GameObject>(lid)] {
                if (lid) lid->SetActive(false);
            });
    }
    Game3Control* control = Game3Control::I();
    Dalgona* shape = control ? control->GetDalgona() : nullptr;
    if (shape) {
        // Switching on comes first: a shape that was off collects its pieces and its path in
        // Awake, and until then Path() is null.
        shape->gameObject()->SetActive(true);
        shape->transform()->SetPosition(pos);
        // Rebuilt after the move, so that the outline follows the shape's new place.
        if (Spline* path = shape->Path()) path->Rebuild();
    }
    NeedleControl* needle = control ? control->GetNeedleControl() : nullptr;
    auto bringNeedle = [needle, shape, pos] {
        if (needle) needle->Init(shape, pos);
    };
    if (CameraControl* cam = CameraControl::I())
        cam->ZoomToPos(pos, kZoomSeconds, bringNeedle);
    else
        bringNeedle();
}

}  // namespace Game3
