// Pointer event data and the handler interfaces UI components implement to receive touches.
#pragma once

#include "engine/base/Math.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

#include <vector>

/// One finger's event stream, handed to every handler call for that finger.
struct PointerEventData {
    /// The finger (0 the first finger or the left mouse button).
    int pointerId = 0;
    /// Pixels, origin bottom-left.
    Vector2 position{0, 0};
    /// Pixels since the previous event of this finger.
    Vector2 delta{0, 0};
    Vector2 pressPosition{0, 0};
    /// Unscaled seconds when the finger went down.
    double pressTime = 0;
    /// The top-most raycast target under the finger at this event, or null.
    Ref<GameObject> pointerCurrentRaycast;
    /// The object that took pointer-down (or would take the click); it gets pointer-up.
    Ref<GameObject> pointerPress;
    /// The raycast target hit when the finger went down.
    Ref<GameObject> rawPointerPress;
    /// The object that takes drag events.
    Ref<GameObject> pointerDrag;
    /// The object the finger is over (deepest), for enter and exit.
    Ref<GameObject> pointerEnter;
    std::vector<Ref<GameObject>> hovered;
    bool eligibleForClick = false;
    bool dragging = false;
    /// Drags begin once the finger moved the event system's threshold; a handler may switch it off in
    /// OnInitializePotentialDrag to drag at once (a joystick does).
    bool useDragThreshold = true;
    /// The event was handled; later handlers on the same object still run.
    bool used = false;
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};

class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};

/// Goes to the object that took pointer-down, wherever the finger lifts.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};

/// Down and up on the same object, with no drag taken over by someone else in between.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};

/// Sent to the drag target when the finger goes down, before any drag.
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
