// An on-screen joystick: a background and a handle that follows the finger; two axes in -1..1.
#pragma once

#include "engine/input/InputInjector.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UIBehaviour.h"

class RectTransform;

/// Sits on the touch area (an object with a raycast graphic, possibly invisible); the background is a child
/// of it and the handle a child of the background, both with their pivots in the middle. Both axes read
/// exactly 0 whenever no finger holds it, and when it is hidden or disabled.
class Joystick : public UIBehaviour,
                 public IPointerDownHandler,
                 public IDragHandler,
                 public IPointerUpHandler,
                 public IInitializePotentialDragHandler,
                 public JoystickTarget {
public:
    enum class AxisOptions { Both, Horizontal, Vertical };

    Ref<RectTransform> background;
    Ref<RectTransform> handle;
    /// Handle travel as a fraction of the background's radius.
    float handleRange = 1;
    /// Deflections below this fraction of the radius read as 0.
    float deadZone = 0;
    AxisOptions axisOptions = AxisOptions::Both;
    /// The background appears where the finger goes down inside the area, and hides on release.
    bool floating = false;
    /// The handle object is switched on only while a finger holds the stick.
    bool handleOnlyWhileTouched = false;

    /// Builds a joystick under `parent`: an area `areaSize` big (canvas units, invisible, catching
    /// touches) at `anchoredPosition`, a round background `diameter` across and a handle of half that.
    static Joystick* Create(Transform* parent, Vector2 anchoredPosition, Vector2 areaSize, float diameter,
                            bool floating = false);

    float Horizontal() const { return input_.x; }
    float Vertical() const { return input_.y; }
    Vector2 Direction() const { return input_; }
    bool isTouched() const { return touched_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;

    Vector2 StickPressPoint() const override;
    float StickRadiusPixels() const override;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    Vector2 BackgroundCentre() const;
    void ResetStick();

    Vector2 input_{0, 0};
    bool touched_ = false;
    int fingerId_ = -1;
};
