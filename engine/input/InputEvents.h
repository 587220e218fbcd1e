// Raw input events as the window and the injector queue them, and the per-finger events the UI routes.
#pragma once

#include "engine/base/Math.h"
#include "engine/input/KeyCode.h"

#include <cstdint>

/// One raw event, queued until the input phase of the next frame.
struct RawInputEvent {
    enum class Type {
        PointerDown,      // a finger (or the primary mouse button) went down at `position`
        PointerMove,      // a finger moved to `position`
        PointerUp,        // a finger lifted at `position`
        PointerCancel,    // a finger was taken away (focus lost): up without a click
        MouseMove,        // the mouse moved, pressed or not
        MouseButtonDown,  // a secondary mouse button (`button` 1 or 2)
        MouseButtonUp,
        KeyDown,
        KeyUp,
        CancelAll,  // every finger, button and key released (focus lost)
    };
    Type type = Type::PointerMove;
    /// Identifies the finger across its events; each source keeps its own range (see InputSystem).
    int64_t pointer = 0;
    int button = 0;
    /// Pixels, origin bottom-left.
    Vector2 position{0, 0};
    KeyCode key = KeyCode::None;
};

enum class PointerEventType { Down, Move, Up, Cancel };

/// A finger event of this frame, in arrival order, for the UI event system.
struct PointerEvent {
    PointerEventType type = PointerEventType::Move;
    int fingerId = 0;
    /// Pixels, origin bottom-left.
    Vector2 position{0, 0};
};
