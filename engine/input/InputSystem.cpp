// Per-frame input state: fingers with their phases, mouse buttons mirrored from finger 0, keys.
#include "engine/input/InputSystem.h"

#include "engine/base/Expect.h"
#include "engine/base/Log.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace {
// Turns raw events queued since the last frame into one frame's picture of contacts, buttons and
// keys. Run does this in the Input phase: BeginFrame drops the old edges, the injector takes its
// turn, and Process hands each queued event to the pointer, button or key handlers. Finger 0
// doubles as mouse button 0, so the pointer handlers also drive that button and the mouse
// position. The getters read what the last Run left behind.
InputSystem* g_current = nullptr;
}  // namespace

InputSystem::InputSystem() : injector_(std::make_unique<InputInjector>(this)) {
    queue_.reserve(64);
    processing_.reserve(64);
    frameEvents_.reserve(32);
    contacts_.reserve(10);
    g_current = this;
}

InputSystem::~InputSystem() {
    // A newer instance may have taken over the pointer, and destroying the older one must not
    // clear it.
    if (g_current == this) g_current = nullptr;
}

InputSystem* InputSystem::Get() {
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    if (auto* s = engine->GetModule<InputSystem>()) return s;
    return engine->AddModule(std::make_unique<InputSystem>());
}

InputSystem* InputSystem::current() {
    // Not the engine's module index: while an engine shuts down it still names modules already gone.
    return g_current;
}

void InputSystem::Queue(const RawInputEvent& event) {
    queue_.push_back(event);
}

void InputSystem::Run(EnginePhase phase) {
    if (phase != EnginePhase::Input) return;
    // Has to come before any event is processed, because it wipes the down and up flags this batch
    // is about to raise.
    BeginFrame();
    // Runs ahead of the swap, so whatever it queues is handled in this frame, after the events
    // already waiting.
    injector_->EmitFrame(Time::unscaledTime);
    // Swap so that events queued while processing (none today) wait for the next frame.
    processing_.swap(queue_);
    queue_.clear();
    for (const RawInputEvent& e : processing_)
        Process(e);
    processing_.clear();
    for (Contact& c : contacts_) {
        c.touch.duration = static_cast<float>(Time::unscaledTime - c.startTime);
        // A contact that began this frame keeps a zero delta even if it moved: down at (10,10)
        // then a move to (15,10) reports Began at (15,10). Ended contacts already got their delta
        // in PointerUp or BeginFrame.
        if (c.touch.phase == TouchPhase::Began || c.ended) continue;
        // Measured from the frame's start, so several moves add up: from (100,50) through (104,50)
        // to (110,50) gives (10,0), while a move out and back counts as Stationary.
        c.touch.deltaPosition = c.touch.position - c.framePosition;
        c.touch.phase = c.touch.deltaPosition == Vector2(0, 0) ? TouchPhase::Stationary : TouchPhase::Moved;
    }
}

void InputSystem::BeginFrame() {
    buttonDown_.fill(false);
    buttonUp_.fill(false);
    for (KeyState& k : keys_)
        k.down = k.up = false;
    anyDown_ = false;
    frameEvents_.clear();
    // Must precede the loop below, which marks pending contacts as ended; erasing afterwards would
    // remove them before anyone saw their final phase.
    std::erase_if(contacts_, [](const Contact& c) { return c.ended; });
    for (Contact& c : contacts_) {
        c.framePosition = c.touch.position;
        c.touch.deltaPosition = {0, 0};
        // Second half of a press and release within one frame: Began in frame N, Ended or Canceled
        // in N+1, erased at the start of N+2.
        if (c.endPending || c.cancelPending) {
            c.touch.phase = c.cancelPending ? TouchPhase::Canceled : TouchPhase::Ended;
            c.endPending = c.cancelPending = false;
            c.ended = true;
        } else {
            c.touch.phase = TouchPhase::Stationary;
        }
    }
}

void InputSystem::Process(const RawInputEvent& e) {
    using T = RawInputEvent::Type;
    switch (e.type) {
        case T::PointerDown:
            PointerDown(e.pointer, e.position);
            break;
        case T::PointerMove:
            PointerMove(e.pointer, e.position);
            break;
        case T::PointerUp:
            PointerUp(e.pointer, e.position, false);
            break;
        case T::PointerCancel:
            PointerUp(e.pointer, e.position, true);
            break;
        case T::MouseMove:
            mousePosition_ = e.position;
            // With no button 0 contact the mouse is only hovering, so its position changes but no
            // pointer event is emitted.
            if (Find(kMousePointer)) PointerMove(kMousePointer, e.position);
            break;
        case T::MouseButtonDown:
            // Button 0 travels as a contact. If another finger already holds id 0, the click
            // becomes finger 1 and leaves the button 0 state alone.
            if (e.button == 0) {
                PointerDown(kMousePointer, e.position);
            } else {
                SetButton(e.button, true);
            }
            break;
        case T::MouseButtonUp:
            if (e.button == 0) {
                PointerUp(kMousePointer, e.position, false);
            } else {
                SetButton(e.button, false);
            }
            break;
        case T::KeyDown:
            SetKey(e.key, true);
            break;
        case T::KeyUp:
            SetKey(e.key, false);
            break;
        case T::CancelAll:
            // PointerUp flags contacts without erasing or adding them, so the indices stay valid
            // throughout.
            for (size_t i = 0; i < contacts_.size(); ++i)
                if (!contacts_[i].ended && !contacts_[i].endPending && !contacts_[i].cancelPending)
                    PointerUp(contacts_[i].pointer, contacts_[i].touch.position, true);
            // Starts at 1 because button 0 is held only while finger 0 is down, and cancelling
            // that finger has released it.
            for (int b = 1; b < kButtons; ++b)
                SetButton(b, false);
            for (size_t k = 0; k < keys_.size(); ++k)
                SetKey(static_cast<KeyCode>(k), false);
            break;
    }
}

// Skips contacts that are finishing, so a pointer can press again while its previous contact is
// still listed. The result points into contacts_ and is invalid once that vector grows or shrinks.
InputSystem::Contact* InputSystem::Find(int64_t pointer) {
    for (Contact& c : contacts_)
        if (c.pointer == pointer && !c.ended && !c.endPending && !c.cancelPending) return &c;
    return nullptr;
}

void InputSystem::PointerDown(int64_t pointer, Vector2 pos) {
    if (Find(pointer)) return;  // a second down without an up: the finger is already down
    // Takes the lowest id not in the list, so with 0 and 2 present the new finger is 1. Finishing
    // contacts still occupy their ids, which keeps ids unique within a frame.
    int finger = 0;
    while (std::any_of(contacts_.begin(), contacts_.end(),
                       [&](const Contact& c) { return c.touch.fingerId == finger; }))
        ++finger;
    Contact c;
    c.pointer = pointer;
    c.touch.fingerId = finger;
    c.touch.position = c.touch.startPosition = c.framePosition = pos;
    c.touch.phase = TouchPhase::Began;
    c.startTime = Time::unscaledTime;
    contacts_.push_back(c);
    anyDown_ = true;
    if (finger == 0) {
        mousePosition_ = pos;
        SetButton(0, true);
    }
    Emit(PointerEventType::Down, finger, pos);
}

void InputSystem::PointerMove(int64_t pointer, Vector2 pos) {
    Contact* c = Find(pointer);
    if (!c) return;
    c->touch.position = pos;
    if (c->touch.fingerId == 0) mousePosition_ = pos;
    // Consecutive moves of one finger collapse into the last one.
    if (!frameEvents_.empty() && frameEvents_.back().type == PointerEventType::Move &&
        frameEvents_.back().fingerId == c->touch.fingerId) {
        // Only the newest event is considered, so moves by fingers 0, 0, 1, 0 leave three entries
        // and the order between fingers survives.
        frameEvents_.back().position = pos;
        return;
    }
    Emit(PointerEventType::Move, c->touch.fingerId, pos);
}

void InputSystem::PointerUp(int64_t pointer, Vector2 pos, bool cancel) {
    Contact* c = Find(pointer);
    if (!c) return;
    c->touch.position = pos;
    if (c->touch.phase == TouchPhase::Began) {
        // The touch list keeps Began for this frame so that no phase is ever missed.
        (cancel ? c->cancelPending : c->endPending) = true;
    } else {
        c->touch.phase = cancel ? TouchPhase::Canceled : TouchPhase::Ended;
        // Set here because Run skips ended contacts when it computes deltas.
        c->touch.deltaPosition = pos - c->framePosition;
        c->ended = true;
    }
    if (c->touch.fingerId == 0) {
        mousePosition_ = pos;
        // The button is released at once even when the touch's own end is held back, so a quick
        // tap shows mouse down and up in the same frame.
        SetButton(0, false);
    }
    Emit(cancel ? PointerEventType::Cancel : PointerEventType::Up, c->touch.fingerId, pos);
}

void InputSystem::SetButton(int button, bool down) {
    if (button < 0 || button >= kButtons) return;
    const size_t b = static_cast<size_t>(button);
    // Repeated reports of the same state raise no new edge. A press and release in one frame leave
    // both edges set and held false.
    if (buttonHeld_[b] == down) return;
    buttonHeld_[b] = down;
    (down ? buttonDown_[b] : buttonUp_[b]) = true;
    if (down) anyDown_ = true;
}

void InputSystem::SetKey(KeyCode key, bool down) {
    // Count is the length of keys_, so using it as an index would read one past the end.
    if (key == KeyCode::None || key == KeyCode::Count) return;
    KeyState& k = keys_[Index(key)];
    if (k.held == down) return;
    k.held = down;
    (down ? k.down : k.up) = true;
    if (down) anyDown_ = true;
}

void InputSystem::Emit(PointerEventType type, int fingerId, Vector2 pos) {
    frameEvents_.push_back({type, fingerId, pos});
}

bool InputSystem::mouseHeld(int button) const {
    return button >= 0 && button < kButtons && buttonHeld_[static_cast<size_t>(button)];
}
bool InputSystem::mouseDown(int button) const {
    return button >= 0 && button < kButtons && buttonDown_[static_cast<size_t>(button)];
}
bool InputSystem::mouseUp(int button) const {
    return button >= 0 && button < kButtons && buttonUp_[static_cast<size_t>(button)];
}

Touch InputSystem::touch(int index) const {
    if (!Expect(index >= 0 && index < touchCount(), "Input.GetTouch({}): only {} touches this frame", index,
                touchCount()))
        return {};
    return contacts_[static_cast<size_t>(index)].touch;
}

// Also finds contacts that ended this frame. The pointer refers into contacts_, so don't keep it
// across frames.
const Touch* InputSystem::FindTouch(int fingerId) const {
    for (const Contact& c : contacts_)
        if (c.touch.fingerId == fingerId) return &c.touch;
    return nullptr;
}

bool InputSystem::anyHeld() const {
    for (bool b : buttonHeld_)
        if (b) return true;
    for (const KeyState& k : keys_)
        if (k.held) return true;
    // A contact whose end is pending still counts as held here, although button 0 may already be
    // up.
    return std::any_of(contacts_.begin(), contacts_.end(), [](const Contact& c) { return !c.ended; });
}
