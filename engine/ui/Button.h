// A button: a click (down and up on it) raises onClick while it is interactable.
#pragma once

#include "engine/base/Event.h"
#include "engine/ui/Selectable.h"

class Button : public Selectable, public IPointerClickHandler {
public:
    /// Raised on each click; `onClick.Clear()` removes every listener.
    Event<> onClick;

    void OnPointerClick(PointerEventData& e) override;
};
