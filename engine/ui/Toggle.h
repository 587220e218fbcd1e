// An on/off switch: a click flips it; its graphic (a check mark) shows while it is on.
#pragma once

#include "engine/base/Event.h"
#include "engine/ui/Selectable.h"

class Toggle : public Selectable, public IPointerClickHandler {
public:
    /// Shown while on (its alpha follows the state; it stays enabled).
    Ref<Graphic> graphic;
    /// Raised with the new state whenever it changes, by a click or by `SetIsOn`.
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void OnPointerClick(PointerEventData& e) override;

protected:
    void OnEnable() override;

private:
    void ShowGraphic();
    bool isOn_ = true;
};
