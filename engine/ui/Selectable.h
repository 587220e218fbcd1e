// Base of the touchable widgets: interactability and the state look (colour tint or sprite swap).
#pragma once

#include "engine/base/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Texture.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UIBehaviour.h"

#include <memory>

class Graphic;
class Image;

enum class SelectableTransition { None, ColorTint, SpriteSwap };

/// Tints multiplied into the target graphic's colour for each state.
struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
};

/// Sprites shown instead of the image's own in each state (null keeps the image's sprite).
struct SpriteState {
    std::shared_ptr<Sprite> highlightedSprite;
    std::shared_ptr<Sprite> pressedSprite;
    std::shared_ptr<Sprite> disabledSprite;
};

/// States change at once (no cross-fade). "Highlighted" means a finger is over it without pressing.
class Selectable : public UIBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    bool interactable = true;
    SelectableTransition transition = SelectableTransition::ColorTint;
    ColorBlock colors;
    SpriteState spriteState;
    /// The graphic whose look follows the state; null takes the graphic on this object when it wakes.
    Ref<Graphic> targetGraphic;

    /// Its own flag and every canvas group above it allow interaction.
    bool IsInteractable() const;
    /// A finger is down on it and still over it.
    bool isPressed() const { return pointerDown_ && inside_; }
    /// The target graphic as an image, or null.
    Image* image() const;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    /// Brings the target graphic's look in line with the state.
    void ApplyState();

private:
    bool pointerDown_ = false;
    bool inside_ = false;
};
