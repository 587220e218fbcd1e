// Slider value handling, its fill and handle, and pointer dragging along its axis.
#include "engine/ui/Slider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

// Holds a value in a range and maps it to anchors, and maps pointer positions back to a value.
// Drags and setters end in Set, which clamps, stores, refreshes the visuals and then may raise the
// event. The range is plain fields that can change at any time, so reads clamp again and
// LateUpdate redraws.
float Slider::Clamped(float v) const {
    // Sorted first, so minValue may be larger than maxValue, which makes the slider run downwards.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = Mathf::Clamp(std::isfinite(v) ? v : lo, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

float Slider::value() const {
    return Clamped(value_);
}

void Slider::SetValue(float v) {
    Set(v, true);
}

void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

float Slider::normalizedValue() const {
    // An empty range has no position to compute and would divide by zero.
    if (maxValue == minValue) return 0;
    return Mathf::InverseLerp(minValue, maxValue, value());
}

void Slider::SetNormalizedValue(float t) {
    SetValue(Mathf::LerpUnclamped(minValue, maxValue, Mathf::Clamp01(t)));
}

void Slider::Set(float v, bool notify) {
    // Compared as readers saw it: with 8 stored and the range cut to 0..5, value() is already 5,
    // so setting 5 raises nothing.
    const float before = value();
    value_ = Clamped(v);
    UpdateVisuals();
    if (notify && value_ != before) onValueChanged.Invoke(value_);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Slider::LateUpdate() {
    Selectable::LateUpdate();
    // The range is plain fields: keep the visuals right when it changes.
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    const int a = axis();
    if (RectTransform* fill = fillRect.get()) {
        Image* img = fill->gameObject()->GetComponent<Image>();
        // Both anchors start from full stretch, so nothing remains from an earlier value or
        // direction.
        fill->anchorMin = {0, 0};
        fill->anchorMax = {1, 1};
        if (img && img->type == ImageType::Filled) {
            img->fillAmount = n;
        } else if (reversed()) {
            // With n = 0.25 the fill runs from 0.75 to 1, growing from the far end.
            fill->anchorMin[a] = 1.0f - n;
        } else {
            fill->anchorMax[a] = n;
        }
    }
    if (RectTransform* handle = handleRect.get()) {
        handle->anchorMin = {0, 0};
        handle->anchorMax = {1, 1};
        handle->anchorMin[a] = handle->anchorMax[a] = reversed() ? 1.0f - n : n;
    }
}

void Slider::SetFromPointer(const PointerEventData& e) {
    // The handle's parent (else the fill's parent, else the slider) spans the whole range.
    RectTransform* area = rectTransform();
    RectTransform* inner = handleRect ? handleRect.get() : fillRect.get();
    if (inner && inner->transform()->parent()) {
        if (auto* p = inner->transform()->parent()->gameObject()->GetComponent<RectTransform>()) area = p;
    }
    Vector2 local;
    if (!area->ScreenToLocalPoint(e.position, local)) return;
    const Rect r = area->rect();
    const int a = axis();
    const float span = r.size()[a];
    if (span <= 0) return;
    // For an area from -100 to 100, a local position of 50 gives 150 / 200 = 0.75, or 0.25 when
    // reversed.
    float t = Mathf::Clamp01((local[a] - r.min()[a]) / span);
    if (reversed()) t = 1.0f - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsActive() && IsInteractable()) SetFromPointer(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (IsActive() && IsInteractable()) SetFromPointer(e);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) {
    e.useDragThreshold = false;
}
