// Window events to raw input: SDL mouse, finger and key events in drawable pixels, origin bottom-left.
#include "engine/core/Camera.h"
#include "engine/input/InputSystem.h"

#include <SDL.h>

namespace {

// Maps a key by its symbol, not its physical position. Letters, digits and function keys are
// converted by offset, so each of those runs must stay consecutive in KeyCode: SDLK_c is 2 after
// SDLK_a and becomes A + 2.
KeyCode FromSdl(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_ESCAPE:
        // The Android back button acts as Escape.
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
        // Both enter keys share one KeyCode and therefore one held state: releasing either one
        // releases Return.
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        default:
            // FeedSdlEvent drops keys that map to None.
            return KeyCode::None;
    }
}

/// SDL numbers buttons 1 left, 2 middle, 3 right; the game asks 0 left, 1 right, 2 middle.
int FromSdlButton(uint8_t b) {
    switch (b) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            // Extra buttons, such as the side buttons of a mouse, have no number here;
            // FeedSdlEvent drops them.
            return -1;
    }
}

}  // namespace

// Scales by drawable size over window size. In an 800x600 window with a 1600x1200 drawable both
// factors are 2, so point (0, 0) becomes (1, 1199): the middle of the top-left window point,
// measured from the bottom.
Vector2 InputSystem::WindowToPixels(uint32_t windowId, int x, int y) const {
    // Window points differ from drawable pixels on high-density displays; `Screen` holds the drawable size.
    float sx = 1, sy = 1;
    // If the id matches no window, the scale stays 1 and points count as pixels.
    if (SDL_Window* w = SDL_GetWindowFromID(windowId)) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(w, &ww, &wh);
        // Guards the divisions below against a window that reports no size.
        if (ww > 0 && wh > 0) {
            sx = static_cast<float>(Screen::width) / static_cast<float>(ww);
            sy = static_cast<float>(Screen::height) / static_cast<float>(wh);
        }
    }
    // The centre of the window point, flipped so that y grows upward.
    return {(static_cast<float>(x) + 0.5f) * sx,
            static_cast<float>(Screen::height) - (static_cast<float>(y) + 0.5f) * sy};
}

// Fills one raw event and queues it at the end. Cases that return early leave the queue untouched,
// so nothing takes effect before the next `Run`.
void InputSystem::FeedSdlEvent(const SDL_Event& e) {
    RawInputEvent raw;
    switch (e.type) {
        case SDL_MOUSEMOTION:
            // SDL can mirror touches as mouse events and the mouse as touches. Dropping the copy
            // in both directions keeps one press from creating two contacts.
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;  // SDL's copy of a finger: the finger counts
            raw.type = RawInputEvent::Type::MouseMove;
            raw.position = WindowToPixels(e.motion.windowID, e.motion.x, e.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) return;
            raw.button = FromSdlButton(e.button.button);
            // Must come before the event is queued, since -1 marks a button the game has no number
            // for.
            if (raw.button < 0) return;
            raw.type = e.type == SDL_MOUSEBUTTONDOWN ? RawInputEvent::Type::MouseButtonDown
                                                     : RawInputEvent::Type::MouseButtonUp;
            raw.position = WindowToPixels(e.button.windowID, e.button.x, e.button.y);
            break;
        // Finger positions are fractions of the window, so they need no window lookup, only the
        // drawable size. On a 1000x800 screen, (0.25, 0.25) becomes (250, 600) once y is flipped.
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;  // SDL's copy of the mouse
            raw.type = e.type == SDL_FINGERDOWN ? RawInputEvent::Type::PointerDown
                       : e.type == SDL_FINGERUP ? RawInputEvent::Type::PointerUp
                                                : RawInputEvent::Type::PointerMove;
            // SDL's finger id serves as the pointer key that ties moves and the up to their down.
            // The small finger numbers the game sees are assigned later, in
            // `InputSystem::PointerDown`.
            raw.pointer = static_cast<int64_t>(e.tfinger.fingerId);
            // Finger coordinates are 0..1 across the window, top-left origin.
            raw.position = {e.tfinger.x * static_cast<float>(Screen::width),
                            (1.0f - e.tfinger.y) * static_cast<float>(Screen::height)};
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Auto-repeat sends more downs while a key is held; only the first one is a change.
            if (e.key.repeat) return;
            raw.key = FromSdl(e.key.keysym.sym);
            if (raw.key == KeyCode::None) return;
            raw.type = e.type == SDL_KEYDOWN ? RawInputEvent::Type::KeyDown : RawInputEvent::Type::KeyUp;
            break;
        case SDL_WINDOWEVENT:
            // Releases that happen while the window is not focused never arrive.
            if (e.window.event != SDL_WINDOWEVENT_FOCUS_LOST) return;
            // Without this, a key or finger released in another window would stay held. Process
            // answers it by cancelling the live contacts and releasing held buttons and keys.
            raw.type = RawInputEvent::Type::CancelAll;
            break;
        default:
            return;
    }
    Queue(raw);
}
