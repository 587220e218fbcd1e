// The lock shared by the buttons of one offer or panel.
#include "core/result/ButtonLock.h"

#include "engine/ui/Button.h"

void ButtonLock::Add(Button* button) {
    if (!button) return;
    buttons_.emplace_back(button);
    if (locked_) button->interactable = false;
}

bool ButtonLock::TryLock() {
    if (locked_) return false;
    locked_ = true;
    Apply(false);
    return true;
}

void ButtonLock::Unlock() {
    locked_ = false;
    Apply(true);
}

void ButtonLock::Apply(bool interactable) {
    for (const Ref<Button>& b : buttons_)
        if (b) b->interactable = interactable;
}
