// The shield's advertisement with the rope and the game paused under it.
#include "games/game18/Boosters.h"

#include "core/boosters/Booster.h"
#include "core/result/AdRequest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "games/common/Feedback.h"
#include "games/game18/Game18Control.h"
#include "games/game18/Gamers.h"

#include <memory>

namespace Game18 {

namespace {
/// The tile's slot: the button's face and the base under it.
void HideTile(BoosterIngame& b) {
    Transform* slot = b.transform()->parent();
    (slot ? slot->gameObject() : b.gameObject())->SetActive(false);
}

/// Rope and game running again: after any close of the advertisement, rewarded or not.
void Resume() {
    if (Rope* r = Rope::I()) r->Play();
    Time::timeScale = 1;
}
}  // namespace

void ShieldBoosterIngame::Start() {
    const Game18Control* c = Game18Control::I();
    if (c && c->shieldBooster)
        HideTile(*this);
    else
        SetClick_BtnBooster();
}

void ShieldBoosterIngame::SetClick_BtnBooster() {
    Button* b = btnBooster();
    if (!b) return;
    _click.Disconnect();
    _click = b->onClick.Connect([this] { Ask(); });
}

void ShieldBoosterIngame::Ask() {
    // A shield is bought again after the last one broke, but one advertisement at a time.
    if (_pending) return;
    _pending = true;
    if (Rope* r = Rope::I()) r->Pause();
    Time::timeScale = 0;
    Feedback::Sfx(CategorySound::Fx_Click);
    Ref<ShieldBoosterIngame> self(this);
    AdRequest::Rewarded(
        [self] {
            if (!self) return;
            self->Booster();
            if (Rope* r = Rope::I()) r->Play();
        },
        [self] {
            Resume();
            if (self) self->_pending = false;
        },
        ::Booster::Placement(_boosterName));
}

void ShieldBoosterIngame::Booster() {
    // The tile stays: the player's shield hides it, and it comes back when the shield has broken.
    ::Booster::LogTaken(_boosterName);
    if (Game18Control* c = Game18Control::I()) c->Shield();
}

void SpeedBoosterIngame::Start() {
    const Game18Control* c = Game18Control::I();
    if (c && c->speedBooster)
        HideTile(*this);
    else
        SetClick_BtnBooster();
}

}  // namespace Game18
