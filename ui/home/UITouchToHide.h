// An element (a hint, a tutorial hand) that hides itself on the first press: anywhere, or on itself only.
#pragma once

#include "core/GamePlayControl.h"
#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"

class UITouchToHide : public Component, public IPointerDownHandler {
public:
    /// Only a press on this element's own graphic counts (false: a press anywhere on the screen).
    bool byGraphic = false;
    /// Run on the press, before the object hides.
    ActionList onTouch;

    void OnPointerDown(PointerEventData& e) override;

protected:
    void Update() override;

private:
    void Touched();
};
