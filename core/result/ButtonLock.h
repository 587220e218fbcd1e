// Buttons that act once together: the first accepted tap switches all of them off.
#pragma once

#include "engine/core/Object.h"

#include <vector>

class Button;

/// A second tap before the first one's advertisement has answered (or a double tap) must not act twice.
/// Locking makes every button of the set non-interactable; unlocking (an advertisement that granted
/// nothing) gives them back.
class ButtonLock {
public:
    void Add(Button* button);
    /// Locks and answers true when the set was free; false while it is locked.
    bool TryLock();
    void Unlock();
    bool locked() const { return locked_; }

private:
    void Apply(bool interactable);
    std::vector<Ref<Button>> buttons_;
    bool locked_ = false;
};
