// Polled input for game code: mouse buttons, touches and keys as they stand this frame.
#pragma once

#include "engine/base/Math.h"
#include "engine/input/KeyCode.h"

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger on the screen this frame.
struct Touch {
    /// Stable while the finger is down; the lowest id not in use when it went down (the first finger is 0).
    int fingerId = 0;
    /// Pixels, origin bottom-left.
    Vector2 position{0, 0};
    /// Pixels moved since the previous frame; zero while stationary and in the frame it began.
    Vector2 deltaPosition{0, 0};
    /// Where the finger went down, pixels.
    Vector2 startPosition{0, 0};
    /// Seconds (unscaled) since the finger went down.
    float duration = 0;
    TouchPhase phase = TouchPhase::Began;
};

/// Static queries over the input of the current frame. Down and up flags hold for exactly one frame.
/// Mouse button 0 mirrors finger 0 (the first finger down), so "mouse or first touch" is one question;
/// the left mouse button is itself reported as a touch, so touch-driven code plays with a mouse.
/// A press and a release that arrive in the same frame are both reported that frame; the touch list then
/// shows the finger as Began, and as Ended in the next frame.
class Input {
public:
    /// Held this frame. 0 primary (or the first finger), 1 right, 2 middle.
    static bool GetMouseButton(int button);
    /// Went down this frame.
    static bool GetMouseButtonDown(int button);
    /// Went up this frame.
    static bool GetMouseButtonUp(int button);
    /// Pointer position in pixels, origin bottom-left (as `Camera::ScreenPointToRay` expects).
    static Vector2 mousePosition();

    /// Fingers this frame, those that ended this frame included.
    static int touchCount();
    /// Touch `index` in the order the fingers went down; a default touch (and an error line) when out of
    /// range.
    static Touch GetTouch(int index);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    /// Any key or mouse button (or finger) went down this frame.
    static bool anyKeyDown();
    /// Any key or mouse button (or finger) is held.
    static bool anyKey();
};
