// Pre-game booster button: advertisement, effect, the container hidden, analytics.
#include "core/boosters/UIButtonBooster.h"

#include "core/boosters/Booster.h"
#include "core/boosters/BoosterPop.h"
#include "core/boosters/UIHolderBooster.h"
#include "core/result/AdRequest.h"
#include "engine/ui/Button.h"
#include "gameplay/SoundManager.h"

#include <memory>

// Turns one tap into one booster by way of a rewarded advertisement. OnClick sets pending_ and
// switches the button off before asking; the reward callback runs Granted, which applies the
// booster, while a close without reward clears pending_ and gives the button back. used_ is never
// reset, so this component grants at most once.
void UIButtonBooster::Awake() {
    if (!booster) booster = GetComponent<::Booster>();
    if (!button) button = GetComponent<Button>();
}

void UIButtonBooster::Start() {
    if (!booster) Debug::LogWarning("Booster button '{}' has no booster", gameObject()->name);
    if (button)
        button->onClick.Connect([this] { OnClick(); });
    else
        Debug::LogWarning("Booster button '{}' has no button", gameObject()->name);
}

void UIButtonBooster::OnClick() {
    if (!booster || pending_ || used_) return;
    pending_ = true;
    if (button) button->interactable = false;
    if (SoundManager* sound = SoundManager::I()) sound->PlaySoundFX(CategorySound::Fx_Click);
    auto granted = std::make_shared<bool>(false);
    Ref<UIButtonBooster> self(this);
    AdRequest::Rewarded(
        [self, granted] {
            *granted = true;
            if (self) self->Granted();
        },
        [self, granted] {
            // The close answer may come before or after the reward, so the button returns only
            // while nothing has been granted.
            if (!self || *granted || self->used_) return;
            self->pending_ = false;
            if (self->button) self->button->interactable = true;
        },
        ::Booster::Placement(booster->GetName()));
}

void UIButtonBooster::Granted() {
    if (used_ || !booster) return;
    // Set before the booster runs, so a repeated reward answer stops at the guard above.
    used_ = true;
    pending_ = false;
    const std::string name = booster->GetName();
    booster->Active();
    BoosterPop::Show(BoosterPop::TextFor(name, booster->GrantAmount()));
    InvokeAll(onSuccess);
    if (UIHolderBooster* holder = UIHolderBooster::I()) holder->Hide();
    ::Booster::LogTaken(name);
}
