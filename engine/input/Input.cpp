// The static input queries, answered from the current engine's input module.
#include "engine/input/Input.h"

#include "engine/input/InputSystem.h"

// Each query looks up the current input system and passes the question on, so game code needs no
// reference to an engine. Without a system the answers are those of an idle device: false, no
// touches, the origin or a default Touch.
bool Input::GetMouseButton(int button) {
    InputSystem* s = InputSystem::Get();
    return s && s->mouseHeld(button);
}

bool Input::GetMouseButtonDown(int button) {
    InputSystem* s = InputSystem::Get();
    return s && s->mouseDown(button);
}

bool Input::GetMouseButtonUp(int button) {
    InputSystem* s = InputSystem::Get();
    return s && s->mouseUp(button);
}

Vector2 Input::mousePosition() {
    InputSystem* s = InputSystem::Get();
    return s ? s->mousePosition() : Vector2(0, 0);
}

int Input::touchCount() {
    InputSystem* s = InputSystem::Get();
    return s ? s->touchCount() : 0;
}

Touch Input::GetTouch(int index) {
    InputSystem* s = InputSystem::Get();
    // A default Touch reads as finger 0 in phase Began, so check touchCount before trusting the
    // result.
    return s ? s->touch(index) : Touch{};
}

bool Input::GetKey(KeyCode key) {
    InputSystem* s = InputSystem::Get();
    // The range test comes before the call, so a value at or past Count reads as not held and
    // never reaches the system.
    return s && key < KeyCode::Count && s->keyHeld(key);
}

bool Input::GetKeyDown(KeyCode key) {
    InputSystem* s = InputSystem::Get();
    return s && key < KeyCode::Count && s->keyDown(key);
}

bool Input::GetKeyUp(KeyCode key) {
    InputSystem* s = InputSystem::Get();
    return s && key < KeyCode::Count && s->keyUp(key);
}

bool Input::anyKeyDown() {
    InputSystem* s = InputSystem::Get();
    return s && s->anyDown();
}

bool Input::anyKey() {
    InputSystem* s = InputSystem::Get();
    return s && s->anyHeld();
}
