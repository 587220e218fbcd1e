// Button clicks.
#include "engine/ui/Button.h"

void Button::OnPointerClick(PointerEventData&) {
    // A non-interactable button still catches the touch (nothing behind it gets it); it just does nothing.
    if (!IsActive() || !IsInteractable()) return;
    onClick.Invoke();
}
