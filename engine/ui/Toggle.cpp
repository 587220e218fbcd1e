// Toggle state and its check mark.
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"

// Flips or sets a flag and mirrors it in the graphic's alpha; SetIsOn ignores an unchanged value,
// so its event fires on real changes.
void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    // Updated before the event, so listeners find the graphic current.
    ShowGraphic();
    onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowGraphic();
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsActive() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.get()) g->stateAlpha = isOn_ ? 1.0f : 0.0f;
}
