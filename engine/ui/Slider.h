// A slider: a value between a minimum and a maximum, shown by a fill rect and a handle, set by dragging.
#pragma once

#include "engine/base/Event.h"
#include "engine/ui/Selectable.h"

class RectTransform;

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    /// Stretched from the start to the value (a filled image gets its fill amount instead).
    Ref<RectTransform> fillRect;
    /// Anchored at the value along the slider's axis.
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    /// Raised with the new value whenever it changes: by a drag and by `SetValue` alike.
    Event<float> onValueChanged;

    /// The value, within [minValue, maxValue] (rounded with wholeNumbers).
    float value() const;
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    /// 0 at the minimum, 1 at the maximum.
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    float Clamped(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    void SetFromPointer(const PointerEventData& e);
    bool reversed() const {
        return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    }
    int axis() const {
        return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
    }

    float value_ = 0;
};
