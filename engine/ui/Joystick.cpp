// Joystick deflection from the finger, the handle's travel, and the floating variant.
#include "engine/ui/Joystick.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMath.h"
#include "engine/ui/UiSprites.h"

// Turns one finger's position into a two-axis deflection no longer than 1 and moves the handle to
// match. A press claims the finger, optionally places the background under it, and runs the drag
// code at once; later drags recompute the deflection from the background's centre and radius in
// screen pixels. Release and disabling both end in ResetStick, which frees the finger and zeroes
// the axes.
Joystick* Joystick::Create(Transform* parent, Vector2 anchoredPosition, Vector2 areaSize, float diameter,
                           bool floatingStick) {
    RectTransform* area = RectTransform::Create("Joystick", parent);
    area->sizeDelta = areaSize;
    area->SetAnchoredPosition(anchoredPosition);
    Image* catcher = area->gameObject()->AddComponent<Image>();
    catcher->color = Color::Clear();

    RectTransform* bg = RectTransform::Create("Background", area->transform());
    bg->sizeDelta = {diameter, diameter};
    Image* bgImage = bg->gameObject()->AddComponent<Image>();
    bgImage->sprite = UiSprites::Circle();
    bgImage->color = {1, 1, 1, 0.35f};
    bgImage->raycastTarget = false;

    RectTransform* knob = RectTransform::Create("Handle", bg->transform());
    knob->sizeDelta = {diameter * 0.5f, diameter * 0.5f};
    Image* knobImage = knob->gameObject()->AddComponent<Image>();
    knobImage->sprite = UiSprites::Circle();
    knobImage->color = {1, 1, 1, 0.85f};
    knobImage->raycastTarget = false;

    Joystick* stick = area->gameObject()->AddComponent<Joystick>();
    stick->background = bg;
    stick->handle = knob;
    stick->floating = floatingStick;
    // Hidden here as well as in Awake: `floating` is set only after AddComponent returns, so an
    // Awake run inside that call would still see false.
    if (floatingStick) bg->gameObject()->SetActive(false);
    return stick;
}

void Joystick::Awake() {
    UIBehaviour::Awake();
    if (floating && background) background->gameObject()->SetActive(false);
    if (handleOnlyWhileTouched && handle) handle->gameObject()->SetActive(false);
}

Vector2 Joystick::BackgroundCentre() const {
    RectTransform* bg = background.get();
    if (!bg) return {0, 0};
    return UiMath::ToScreen(bg->localToScreenMatrix(), bg->rect().center());
}

float Joystick::StickRadiusPixels() const {
    RectTransform* bg = background.get();
    if (!bg) return 0;
    // Half the background's width, measured on screen (canvas scale and any local scale included).
    const Matrix4x4 m = bg->localToScreenMatrix();
    // Subtracting two mapped points cancels the translation, and the length ignores rotation. A
    // 200 wide background at scale 2 gives 200 pixels.
    const Vector2 across = UiMath::ToScreen(m, {bg->rect().width * 0.5f, 0}) - UiMath::ToScreen(m, {0, 0});
    return glm::length(across);
}

Vector2 Joystick::StickPressPoint() const {
    // A floating background is hidden and out of place until touched, so the area's centre stands
    // in for it.
    if (floating) {
        RectTransform* area = rectTransform();
        return UiMath::ToScreen(area->localToScreenMatrix(), area->rect().center());
    }
    return BackgroundCentre();
}

void Joystick::OnInitializePotentialDrag(PointerEventData& e) {
    // Steering starts with the first movement, not after the drag threshold.
    e.useDragThreshold = false;
}

void Joystick::OnPointerDown(PointerEventData& e) {
    if (touched_) return;  // a second finger does not take the stick over
    touched_ = true;
    fingerId_ = e.pointerId;
    // Must come before OnDrag below, which measures from the background: centred on the finger,
    // the stick starts undeflected.
    if (floating && background) {
        background->gameObject()->SetActive(true);
        background->SetPosition({e.position.x, e.position.y, background->position().z});
    }
    if (handleOnlyWhileTouched && handle) handle->gameObject()->SetActive(true);
    OnDrag(e);
}

void Joystick::OnDrag(PointerEventData& e) {
    if (!touched_ || e.pointerId != fingerId_) return;
    const float radius = StickRadiusPixels();
    if (radius <= 0) return;
    Vector2 in = (e.position - BackgroundCentre()) / radius;
    // The locked axis is dropped before the length is taken, so it counts towards neither the dead
    // zone nor the clamp.
    if (axisOptions == AxisOptions::Horizontal) in.y = 0;
    if (axisOptions == AxisOptions::Vertical) in.x = 0;
    const float m = glm::length(in);
    // Values past the dead zone are not rescaled: with 0.2, a pull of 0.21 reads 0.21. Beyond the
    // rim only the direction stays, so (3, 4) becomes (0.6, 0.8).
    if (m <= deadZone) {
        in = {0, 0};
    } else if (m > 1) {
        in /= m;
    }
    input_ = in;
    if (RectTransform* h = handle.get()) {
        // Canvas units, not pixels, since the handle is a child of the background. Width 200 and
        // input (0.6, 0.8) put it at (60, 80) with handleRange 1.
        const float local = background ? background->rect().width * 0.5f : 0;
        h->SetAnchoredPosition(in * local * handleRange);
    }
}

void Joystick::OnPointerUp(PointerEventData& e) {
    if (e.pointerId != fingerId_) return;
    ResetStick();
}

void Joystick::OnDisable() {
    ResetStick();
}

// Clearing `touched_` also makes OnDrag ignore a finger that is still down when the stick is
// disabled.
void Joystick::ResetStick() {
    input_ = {0, 0};
    touched_ = false;
    fingerId_ = -1;
    if (RectTransform* h = handle.get()) {
        h->SetAnchoredPosition({0, 0});
        if (handleOnlyWhileTouched) h->gameObject()->SetActive(false);
    }
    if (floating && background) background->gameObject()->SetActive(false);
}
