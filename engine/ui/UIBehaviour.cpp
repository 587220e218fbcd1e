// The RectTransform every UI component relies on.
#include "engine/ui/UIBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

// Looks up the RectTransform once and keeps the pointer; Awake calls this early so that the
// component exists, and canvas() goes through it.
RectTransform* UIBehaviour::rectTransform() const {
    if (!rect_) rect_ = GetComponent<RectTransform>();
    if (!rect_) rect_ = gameObject()->AddComponent<RectTransform>();
    return rect_;
}

Canvas* UIBehaviour::canvas() const {
    RectTransform* rt = rectTransform();
    return rt ? rt->canvas() : nullptr;
}

void UIBehaviour::Awake() {
    rectTransform();
}
