// Touch to hide: the pointer-down event for its own graphic, raw polling for a press anywhere.
#include "ui/home/UITouchToHide.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"

namespace {
bool PressedAnywhere() {
    if (Input::GetMouseButtonDown(0)) return true;
    for (int i = 0; i < Input::touchCount(); ++i)
        if (Input::GetTouch(i).phase == TouchPhase::Began) return true;
    return false;
}
}  // namespace

void UITouchToHide::OnPointerDown(PointerEventData&) {
    if (byGraphic && isActiveAndEnabled()) Touched();
}

void UITouchToHide::Update() {
    if (!byGraphic && PressedAnywhere()) Touched();
}

void UITouchToHide::Touched() {
    InvokeAll(onTouch);
    gameObject()->SetActive(false);
}
