// The shape button's press and its pulse.
#include "games/game8/UIButtonShape.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tw.h"
#include "engine/ui/Image.h"
#include "games/game8/PlayerControl.h"

namespace Game8 {

namespace {
constexpr float kPulseScale = 1.25f;
constexpr float kPulseSeconds = 0.125f;
}  // namespace

void UIButtonShape::OnClick(int id) {
    if (id < 0 || id >= kShapeCount) return;
    PlayerControl* player = PlayerControl::I();
    // A refused press changes nothing on the button, so the green pulse appears only when a jump
    // has begun.
    if (!player || !player->JumpToShape(static_cast<TypeShape>(id))) return;
    // Finishes a pulse still running, so the new one starts from the normal scale.
    Tw::Kill(transform(), true);
    if (_img) _img->color = Color{0, 1, 0, 1};
    // Two loops there and back: 0.125 s up to 1.25 and 0.125 s down again.
    Tw::Scale(transform(), kPulseScale, kPulseSeconds).SetLoops(2, LoopType::Yoyo).OnComplete([this] {
        if (_img) _img->color = Color::White();
    });
}

bool UIButtonShape::pulsing() const {
    return Tw::IsTweening(transform());
}

}  // namespace Game8
