// Canvas scaling from the reference resolution and the placement of the canvas root.
#include "engine/ui/Canvas.h"

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

// Turns the screen size into a scale in pixels per unit and places the canvas root so that its
// units land on screen pixels. The size, the root rect and both conversions derive from
// scaleFactor() on each call, so a changed screen takes effect with no stored value to refresh. An
// enabled canvas is registered with the event system, whose layout walk calls ApplyRootTransform
// before it lays out the children.
Canvas* Canvas::Create(std::string name, int order) {
    RectTransform* rt = RectTransform::Create(std::move(name));
    Canvas* c = rt->gameObject()->AddComponent<Canvas>();
    c->sortingOrder = order;
    return c;
}

void Canvas::ForceUpdateCanvases() {
    if (EventSystem* es = EventSystem::current()) es->RefreshLayout();
}

float Canvas::scaleFactor() const {
    // The lower bound keeps divisions by this scale, as in size(), away from zero.
    if (scaleMode == CanvasScaleMode::ConstantPixelSize) return std::max(1e-4f, constantScaleFactor);
    const float w = static_cast<float>(std::max(1, Screen::width));
    const float h = static_cast<float>(std::max(1, Screen::height));
    const float rw = std::max(1.0f, referenceResolution.x);
    const float rh = std::max(1.0f, referenceResolution.y);
    // Blending the logarithms keeps a half-way match fair: 2x wider and 2x shorter cancel out.
    const float m = Mathf::Clamp01(matchWidthOrHeight);
    // A 2160 x 1920 screen against 1080 x 1920 gives logarithms 1 and 0; a match of 0.5 then
    // yields 2^0.5, about 1.41 pixels per unit.
    return std::exp2(Mathf::LerpUnclamped(std::log2(w / rw), std::log2(h / rh), m));
}

Vector2 Canvas::size() const {
    const float s = scaleFactor();
    return {static_cast<float>(Screen::width) / s, static_cast<float>(Screen::height) / s};
}

Rect Canvas::rootRect() const {
    const Vector2 sz = size();
    return {-sz.x * 0.5f, -sz.y * 0.5f, sz.x, sz.y};
}

Vector2 Canvas::ScreenToCanvas(Vector2 px) const {
    return px / scaleFactor();
}

Vector2 Canvas::CanvasToScreen(Vector2 units) const {
    return units * scaleFactor();
}

bool Canvas::isRootCanvas() const {
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (t->gameObject()->GetComponent<Canvas>()) return false;
    return true;
}

void Canvas::ApplyRootTransform() {
    Transform* t = transform();
    const float s = scaleFactor();
    const Vector3 centre{static_cast<float>(Screen::width) * 0.5f, static_cast<float>(Screen::height) * 0.5f,
                         0};
    if (t->parent()) {
        // An overlay ignores where its parent is: undo the parent's pose.
        if (t->position() != centre) t->SetPosition(centre);
        if (t->rotation() != Quat::identity) t->SetRotation(Quat::identity);
        // The parent's scale multiplies the local one, so dividing by it leaves s in the world:
        // with s at 1.5 under a parent scaled by 2, the local scale is 0.75.
        const Vector3 up = t->parent()->lossyScale();
        const Vector3 local{s / up.x, s / up.y, s / up.z};
        if (t->localScale() != local) t->SetLocalScale(local);
    } else {
        if (t->localPosition() != centre) t->SetLocalPosition(centre);
        if (t->localRotation() != Quat::identity) t->SetLocalRotation(Quat::identity);
        if (t->localScale() != Vector3(s, s, s)) t->SetLocalScale({s, s, s});
    }
    // Keep the canvas's own rect fields truthful for code that reads them.
    if (RectTransform* rt = rectTransform()) {
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->pivot = {0.5f, 0.5f};
        rt->sizeDelta = size();
    }
}

void Canvas::Awake() {
    UIBehaviour::Awake();
}

void Canvas::OnEnable() {
    // Get() adds a missing event system, while OnDisable asks current(), so switching a canvas off
    // does not create one.
    if (EventSystem* es = EventSystem::Get()) es->RegisterCanvas(this);
}

void Canvas::OnDisable() {
    if (EventSystem* es = EventSystem::current()) es->UnregisterCanvas(this);
}
