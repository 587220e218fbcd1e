// Scripted input for tests and autopilots: presses, drags, holds, swipes and keys spread over frames.
#pragma once

#include "engine/base/Math.h"
#include "engine/base/RingQueue.h"
#include "engine/input/KeyCode.h"

#include <string>
#include <string_view>
#include <vector>

class InputSystem;

/// Finds where to tap to press a named UI target; the UI event system provides it.
class PressTargetLocator {
public:
    virtual ~PressTargetLocator() = default;
    /// True with the screen point (pixels) to tap; false with the reason in `*why` (when given: looks that
    /// only ask whether a target is there pass none and allocate nothing).
    virtual bool LocatePressTarget(std::string_view objectName, Vector2& point, std::string* why) = 0;
};

/// An on-screen stick the injector can hold at given axes (the UI joystick implements it).
class JoystickTarget {
public:
    virtual ~JoystickTarget() = default;
    /// Where a finger goes down to take the stick; the stick's centre once taken (pixels).
    virtual Vector2 StickPressPoint() const = 0;
    /// Pixels from the centre to full deflection.
    virtual float StickRadiusPixels() const = 0;
};

/// Queues raw pointer and key events into the input system, at most one step per pointer per frame, so
/// every scripted press goes through the same path as a finger on the glass. `pointer` picks an independent
/// script (a second finger, say); calls on one pointer run one after the other. Times are unscaled seconds.
class InputInjector {
public:
    explicit InputInjector(InputSystem* system) : system_(system) {}

    /// The current engine's injector (the input module is added when missing).
    static InputInjector& Get();

    void PointerDown(Vector2 pos, int pointer = 0);
    void PointerMove(Vector2 pos, int pointer = 0);
    void PointerUp(Vector2 pos, int pointer = 0);
    /// Down in the next frame, up in the frame after.
    void Tap(Vector2 pos, int pointer = 0);
    /// Down at `from`, moves reaching `to` after `seconds`, then up.
    void Drag(Vector2 from, Vector2 to, float seconds, int pointer = 0);
    /// Down, held still for `seconds`, up.
    void Hold(Vector2 pos, float seconds, int pointer = 0);
    /// A drag of `delta` pixels from `from` over `seconds`.
    void Swipe(Vector2 from, Vector2 delta, float seconds, int pointer = 0);
    /// Keeps the pointer down for `seconds` more before the next step of that pointer.
    void Wait(float seconds, int pointer = 0);
    void Key(KeyCode key, bool down);
    /// Down in the next frame, up in the frame after.
    void PressKey(KeyCode key);

    /// Taps the centre of the active, interactable UI target with that object name on a free pointer.
    /// False, with a warning naming the reason, when no such target is visible and uncovered.
    bool PressButton(const std::string& objectName);
    /// Takes the stick (if this pointer is not already down) and moves it to `axes` (each -1..1; longer
    /// vectors are cut to length 1). The pointer stays down until `Release`.
    void HoldJoystick(const JoystickTarget& stick, Vector2 axes, int pointer = 0);
    /// Lifts the pointer where it is, if it is down.
    void Release(int pointer = 0);

    /// Nothing queued on any pointer.
    bool idle() const;
    /// The pointer is down once its queued steps have run.
    bool IsHeld(int pointer) const;
    /// Drops every queued step and lifts every held pointer in the next frame.
    void Cancel();

    void SetPressTargetLocator(PressTargetLocator* locator) { locator_ = locator; }

    /// Called by the input system at the start of each input phase: emits this frame's steps.
    void EmitFrame(double now);

private:
    struct Step {
        enum class Kind { Down, Move, Up, Wait, Glide, Key } kind = Kind::Move;
        Vector2 a{0, 0}, b{0, 0};
        float seconds = 0;
        KeyCode key = KeyCode::None;
        bool down = false;
    };
    struct Track {
        int pointer = 0;
        RingQueue<Step> steps{kStepRoom};
        double lastEmit = 0;
        double glideStart = -1;
        bool held = false;          // after every queued step
        Vector2 lastPos{0, 0};      // after every queued step
        Vector2 emittedPos{0, 0};   // of the last step emitted
        Vector2 stickCentre{0, 0};  // where a held joystick was taken
    };
    static constexpr int kKeyTrack = -1000;
    /// Steps a pointer's queue holds before it grows: an autopilot's taps queue two at a time.
    static constexpr size_t kStepRoom = 32;

    Track& TrackFor(int pointer);
    const Track* FindTrack(int pointer) const;
    void Push(int pointer, const Step& step);
    int FreePointer() const;

    InputSystem* system_;
    PressTargetLocator* locator_ = nullptr;
    std::vector<Track> tracks_;
};
