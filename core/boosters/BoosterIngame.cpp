// In-game booster: the start-with-booster check, the advertisement and the one use per scene.
#include "core/boosters/BoosterIngame.h"

#include "core/GamePlayControl.h"
#include "core/boosters/Booster.h"
#include "core/boosters/BoosterPop.h"
#include "core/result/AdRequest.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "gameplay/SoundManager.h"

#include <memory>

// Grants one effect per component in exchange for a rewarded advertisement. `Start` either hides
// the button or wires its click to `AskForBooster`, whose two callbacks reach this component
// through a `Ref`, since either may arrive after the scene is gone. `pending_` turns away taps
// while a request is open, and `used_` turns them away for good after the grant.
Button* BoosterIngame::btnBooster() const {
    return GetComponent<Button>();
}

void BoosterIngame::Start() {
    if (GamePlayControl::IsStartWithBooster) {
        if (Button* b = btnBooster()) b->gameObject()->SetActive(false);
        return;
    }
    SetClick_BtnBooster();
}

void BoosterIngame::SetClick_BtnBooster() {
    Button* b = btnBooster();
    if (!b) {
        Debug::LogWarning("In-game booster '{}' has no button", _boosterName);
        return;
    }
    click_.Disconnect();
    click_ = b->onClick.Connect([this] { AskForBooster(); });
}

void BoosterIngame::AskForBooster(std::function<void()> onClose) {
    if (pending_ || used_) return;
    pending_ = true;
    Button* b = btnBooster();
    if (b) b->interactable = false;
    if (SoundManager* sound = SoundManager::I()) sound->PlaySoundFX(CategorySound::Fx_Click);
    // Each callback holds its own copy of the pointer, so the flag set by the reward is seen by
    // the close.
    auto granted = std::make_shared<bool>(false);
    Ref<BoosterIngame> self(this);
    AdRequest::Rewarded(
        [self, granted] {
            *granted = true;
            if (!self || self->used_) return;
            self->used_ = true;
            self->pending_ = false;
            self->Booster();
            // `Booster()` is overridable and may end up destroying this component, so `self` is
            // tested again before its fields are read.
            if (self) BoosterPop::Show(BoosterPop::TextFor(self->_boosterName, self->GrantAmount()));
        },
        [self, granted, onClose = std::move(onClose)] {
            if (!self) return;  // the scene is gone, and whatever `onClose` would touch with it
            // Closed without a reward: the button opens again for another try.
            if (!*granted && !self->used_) {
                self->pending_ = false;
                if (Button* button = self->btnBooster()) button->interactable = true;
            }
            if (onClose) onClose();
        },
        ::Booster::Placement(_boosterName));
}

void BoosterIngame::Booster() {
    if (Button* b = btnBooster()) b->gameObject()->SetActive(false);
    ::Booster::LogTaken(_boosterName);
}
