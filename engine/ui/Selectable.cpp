// Selectable state tracking and the tint or sprite it puts on its target graphic.
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiMath.h"

// Keeps a widget's pointer flags and turns them into a look on its target graphic. The pointer
// handlers change a flag and then call ApplyState, which settles on one state and writes a tint or
// an override sprite. LateUpdate runs the same step each frame, so writing an unchanged look again
// must stay harmless. OnDisable skips ApplyState and puts the neutral look back itself.
bool Selectable::IsInteractable() const {
    if (!interactable) return false;
    for (const Transform* t = transform(); t; t = t->parent()) {
        const CanvasGroup* g = t->gameObject()->GetComponent<CanvasGroup>();
        // A disabled group is skipped whole, so its ignoreParentGroups does not stop the walk
        // either.
        if (!g || !g->isActiveAndEnabled()) continue;
        if (!g->interactable) return false;
        // Tested after the group's own flag: a group that ignores its parents can still block what
        // is below it.
        if (g->ignoreParentGroups) break;
    }
    return true;
}

Image* Selectable::image() const {
    return dynamic_cast<Image*>(targetGraphic.get());
}

void Selectable::Awake() {
    UIBehaviour::Awake();
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    ApplyState();
}

void Selectable::OnDisable() {
    // Both flags are dropped so that a widget enabled again does not come back pressed or
    // highlighted.
    pointerDown_ = inside_ = false;
    if (Graphic* g = targetGraphic.get()) g->stateTint = Color::White();
    if (Image* img = image(); img && transition == SelectableTransition::SpriteSwap)
        img->overrideSprite.reset();
}

void Selectable::LateUpdate() {
    // Interactability can change through fields and canvas groups above: look again every frame.
    ApplyState();
}

void Selectable::OnPointerDown(PointerEventData&) {
    pointerDown_ = true;
    ApplyState();
}

void Selectable::OnPointerUp(PointerEventData&) {
    pointerDown_ = false;
    ApplyState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    inside_ = true;
    ApplyState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    inside_ = false;
    ApplyState();
}

void Selectable::ApplyState() {
    Graphic* g = targetGraphic.get();
    if (!g) return;
    // The first match wins: disabled, then pressed, then highlighted. A held pointer that slides
    // off gives Normal, and Pressed again when it returns, since pointerDown_ stays set.
    enum { Normal, Highlighted, Pressed, Disabled } state = Normal;
    if (!IsInteractable()) {
        state = Disabled;
    } else if (isPressed()) {
        state = Pressed;
    } else if (inside_) {
        state = Highlighted;
    }
    switch (transition) {
        case SelectableTransition::None:
            g->stateTint = Color::White();
            break;
        case SelectableTransition::ColorTint: {
            const Color c = state == Disabled      ? colors.disabledColor
                            : state == Pressed     ? colors.pressedColor
                            : state == Highlighted ? colors.highlightedColor
                                                   : colors.normalColor;
            const float m = colors.colorMultiplier;
            // Clamped after multiplying, alpha included: with a multiplier of 1.5, 0.78 becomes
            // 1.17 and ends at 1, while an alpha of 0.5 becomes 0.75.
            g->stateTint = {Mathf::Clamp01(c.r * m), Mathf::Clamp01(c.g * m), Mathf::Clamp01(c.b * m),
                            Mathf::Clamp01(c.a * m)};
            break;
        }
        case SelectableTransition::SpriteSwap:
            g->stateTint = Color::White();
            if (Image* img = image()) {
                img->overrideSprite = state == Disabled      ? spriteState.disabledSprite
                                      : state == Pressed     ? spriteState.pressedSprite
                                      : state == Highlighted ? spriteState.highlightedSprite
                                                             : nullptr;
            }
            break;
    }
}
