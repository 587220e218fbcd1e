// Scripted pointer and key steps, emitted into the input system's queue frame by frame.
#include "engine/input/InputInjector.h"

#include "engine/base/Expect.h"
#include "engine/base/Log.h"
#include "engine/input/InputSystem.h"

#include <algorithm>

namespace {
// Float noise on accumulated frame times must not cost a frame.
constexpr double kTimeSlack = 1e-6;
}  // namespace

// Without an engine, callers get a shared injector with a null system: steps queue on it, but
// EmitFrame returns before sending them.
InputInjector& InputInjector::Get() {
    if (InputSystem* s = InputSystem::Get()) return s->injector();
    Expect(false, "InputInjector: there is no engine; scripted input goes nowhere");
    static InputInjector orphan(nullptr);
    return orphan;
}

// Adding a track can move the others in memory, so a returned reference holds only until the next
// new pointer is seen.
InputInjector::Track& InputInjector::TrackFor(int pointer) {
    for (Track& t : tracks_)
        if (t.pointer == pointer) return t;
    tracks_.push_back({});
    tracks_.back().pointer = pointer;
    return tracks_.back();
}

const InputInjector::Track* InputInjector::FindTrack(int pointer) const {
    for (const Track& t : tracks_)
        if (t.pointer == pointer) return &t;
    return nullptr;
}

// Held and lastPos describe the state once the whole queue has run, not what has been emitted.
// Right after Tap, held is already false although the down has not been sent yet.
void InputInjector::Push(int pointer, const Step& step) {
    Track& t = TrackFor(pointer);
    t.steps.push_back(step);
    switch (step.kind) {
        case Step::Kind::Down:
            t.held = true, t.lastPos = step.a;
            break;
        case Step::Kind::Move:
            t.lastPos = step.a;
            break;
        case Step::Kind::Glide:
            t.lastPos = step.b;
            break;
        case Step::Kind::Up:
            t.held = false, t.lastPos = step.a;
            break;
        default:
            break;
    }
}

void InputInjector::PointerDown(Vector2 pos, int pointer) {
    Push(pointer, {.kind = Step::Kind::Down, .a = pos});
}

void InputInjector::PointerMove(Vector2 pos, int pointer) {
    Push(pointer, {.kind = Step::Kind::Move, .a = pos});
}

void InputInjector::PointerUp(Vector2 pos, int pointer) {
    Push(pointer, {.kind = Step::Kind::Up, .a = pos});
}

void InputInjector::Tap(Vector2 pos, int pointer) {
    PointerDown(pos, pointer);
    PointerUp(pos, pointer);
}

void InputInjector::Drag(Vector2 from, Vector2 to, float seconds, int pointer) {
    PointerDown(from, pointer);
    Push(pointer, {.kind = Step::Kind::Glide, .a = from, .b = to, .seconds = std::max(0.0f, seconds)});
    PointerUp(to, pointer);
}

void InputInjector::Hold(Vector2 pos, float seconds, int pointer) {
    PointerDown(pos, pointer);
    Wait(seconds, pointer);
    PointerUp(pos, pointer);
}

void InputInjector::Swipe(Vector2 from, Vector2 delta, float seconds, int pointer) {
    Drag(from, from + delta, seconds, pointer);
}

void InputInjector::Wait(float seconds, int pointer) {
    Push(pointer, {.kind = Step::Kind::Wait, .seconds = std::max(0.0f, seconds)});
}

// All keys share one track, so two key steps take two frames even when they concern different
// keys.
void InputInjector::Key(KeyCode key, bool down) {
    Push(kKeyTrack, {.kind = Step::Kind::Key, .key = key, .down = down});
}

void InputInjector::PressKey(KeyCode key) {
    Key(key, true);
    Key(key, false);
}

int InputInjector::FreePointer() const {
    // The lowest script not holding a finger down: a held joystick keeps its finger, presses queue behind
    // taps.
    int p = 0;
    while (IsHeld(p))
        ++p;
    return p;
}

bool InputInjector::PressButton(const std::string& objectName) {
    if (!locator_) {
        Debug::LogWarning("PressButton('{}'): no UI is loaded", objectName);
        return false;
    }
    Vector2 point{0, 0};
    std::string why;
    if (!locator_->LocatePressTarget(objectName, point, &why)) {
        Debug::LogWarning("PressButton('{}'): {}", objectName, why);
        return false;
    }
    Tap(point, FreePointer());
    return true;
}

void InputInjector::HoldJoystick(const JoystickTarget& stick, Vector2 axes, int pointer) {
    const float len = glm::length(axes);
    // Only vectors longer than 1 are scaled: (3, 4) has length 5 and becomes (0.6, 0.8), while
    // (0.3, 0) stays a partial deflection.
    if (len > 1.0f) axes /= len;
    // A held pointer reuses the centre saved when it went down, so later moves are measured from
    // the same point. FindTrack cannot return null here, because IsHeld is true only for an
    // existing track.
    Vector2 centre = IsHeld(pointer) ? FindTrack(pointer)->stickCentre : stick.StickPressPoint();
    if (!IsHeld(pointer)) {
        PointerDown(centre, pointer);
        TrackFor(pointer).stickCentre = centre;
    }
    PointerMove(centre + axes * stick.StickRadiusPixels(), pointer);
}

void InputInjector::Release(int pointer) {
    if (!IsHeld(pointer)) return;
    // The up joins the end of the queue, so it uses the position the queued steps will reach
    // rather than the last one emitted.
    PointerUp(FindTrack(pointer)->lastPos, pointer);
}

bool InputInjector::idle() const {
    return std::all_of(tracks_.begin(), tracks_.end(), [](const Track& t) { return t.steps.empty(); });
}

bool InputInjector::IsHeld(int pointer) const {
    const Track* t = FindTrack(pointer);
    return t && t->held;
}

void InputInjector::Cancel() {
    for (Track& t : tracks_) {
        t.steps.clear();
        // A negative value means no glide is running; a start time left over here would make the
        // next glide begin partway along.
        t.glideStart = -1;
        // Lift every pointer script: one that is not down has its up ignored by the input system.
        if (t.pointer != kKeyTrack) {
            // Uses emittedPos because lastPos may come from a move that was just dropped. The step
            // is queued directly, so the finger lifts where the input system last saw it.
            t.steps.push_back({.kind = Step::Kind::Up, .a = t.emittedPos});
            t.held = false;
        }
    }
}

// Sends at most one event per track in a call. A step stays at the front of its queue until it is
// finished, so the order within a pointer is kept while separate pointers advance side by side.
void InputInjector::EmitFrame(double now) {
    if (!system_) return;
    for (Track& t : tracks_) {
        while (!t.steps.empty()) {
            Step& s = t.steps.front();
            RawInputEvent e;
            e.pointer = InputSystem::kInjectedPointerBase + t.pointer;
            if (s.kind == Step::Kind::Wait) {
                // Time counts from the track's last emitted event. After a down at 2.0 with a wait
                // of 0.5, the first frame at 2.5 or later drops the wait and sends the up in that
                // same frame.
                if (now - t.lastEmit + kTimeSlack < s.seconds) break;
                t.steps.pop_front();
                continue;  // waiting costs no frame of its own
            }
            bool done = true;
            switch (s.kind) {
                case Step::Kind::Down:
                    e.type = RawInputEvent::Type::PointerDown;
                    e.position = s.a;
                    break;
                case Step::Kind::Move:
                    e.type = RawInputEvent::Type::PointerMove;
                    e.position = s.a;
                    break;
                case Step::Kind::Up:
                    e.type = RawInputEvent::Type::PointerUp;
                    e.position = s.a;
                    break;
                case Step::Kind::Glide: {
                    // The glide counts from the event before it, normally the down, so the first
                    // move already covers the time since then. The start is stored once because
                    // lastEmit advances with each move.
                    if (t.glideStart < 0) t.glideStart = t.lastEmit;
                    // For a drag from x 0 to x 100 over 0.5 seconds with the down at 1.0, a frame
                    // at 1.1 gives 0.2 and x 20. A length of zero skips the division and lands on
                    // the end at once.
                    const double f = s.seconds <= 0 ? 1.0 : (now - t.glideStart + kTimeSlack) / s.seconds;
                    done = f >= 1.0;
                    e.type = RawInputEvent::Type::PointerMove;
                    // The last move takes the end point itself, so neither a late frame nor
                    // rounding can carry the pointer past it.
                    e.position = done ? s.b : s.a + (s.b - s.a) * static_cast<float>(f);
                    if (done) t.glideStart = -1;
                    break;
                }
                case Step::Kind::Key:
                    e.type = s.down ? RawInputEvent::Type::KeyDown : RawInputEvent::Type::KeyUp;
                    e.key = s.key;
                    break;
                case Step::Kind::Wait:
                    break;
            }
            system_->Queue(e);
            t.emittedPos = e.position;
            t.lastEmit = now;
            // An unfinished glide stays queued and continues next frame; any other step is removed
            // once sent.
            if (done) t.steps.pop_front();
            break;  // one step per pointer per frame
        }
    }
}
