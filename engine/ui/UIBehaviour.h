// Base of the UI components: every one of them lives on an object with a RectTransform.
#pragma once

#include "engine/core/Component.h"

class RectTransform;
class Canvas;

class UIBehaviour : public Component {
public:
    /// The object's RectTransform, added on first need if the object had none.
    RectTransform* rectTransform() const;
    /// The root canvas above this object, or null.
    Canvas* canvas() const;
    /// Active in the hierarchy and enabled.
    bool IsActive() const { return isActiveAndEnabled(); }

protected:
    /// Subclasses that override Awake call this first.
    void Awake() override;

private:
    mutable RectTransform* rect_ = nullptr;
};
