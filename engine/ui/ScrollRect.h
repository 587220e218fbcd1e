// A scroll view: drags move a content rect inside a viewport, with inertia and elastic or clamped bounds.
#pragma once

#include "engine/base/Event.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UIBehaviour.h"

class RectTransform;

class ScrollRect : public UIBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    enum class MovementType {
        Unrestricted,
        /// May be pulled past the bounds while dragged, and springs back.
        Elastic,
        /// Never leaves the bounds.
        Clamped,
    };

    /// The moving rect; usually a child of the viewport.
    Ref<RectTransform> content;
    /// The visible window; null uses this object's rect.
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    /// Seconds the spring back into bounds roughly takes.
    float elasticity = 0.1f;
    bool inertia = true;
    /// Fraction of the speed left after one second of coasting.
    float decelerationRate = 0.135f;
    /// Raised with the normalised position whenever the content moved.
    Event<Vector2> onValueChanged;

    /// Content speed, canvas units per second.
    Vector2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {0, 0}; }
    /// 0 shows the left (bottom) end, 1 the right (top) end; 0 on an axis where the content fits.
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 p);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float v);
    void SetVerticalNormalizedPosition(float v);
    bool dragging() const { return dragging_; }

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

protected:
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct Bounds {
        Vector2 min{0, 0}, max{0, 0};
        Vector2 size() const { return max - min; }
    };
    RectTransform* View() const;
    /// Viewport and content rects, both in the viewport's space.
    bool ComputeBounds(Bounds& view, Bounds& contentBounds) const;
    /// How far the content must move (viewport units) to be in bounds after moving by `delta`.
    Vector2 CalculateOffset(Vector2 delta) const;
    /// Moves the content so that its position in the viewport's space changes by `delta`.
    void MoveContent(Vector2 delta);
    Vector2 ContentPositionInView() const;
    void SetContentPositionInView(Vector2 p);

    Vector2 velocity_{0, 0};
    bool dragging_ = false;
    Vector2 pointerStart_{0, 0};
    Vector2 contentStart_{0, 0};
    Vector2 previousPosition_{0, 0};
    Vector2 lastNotified_{0, 0};
    bool seenPosition_ = false;
};
