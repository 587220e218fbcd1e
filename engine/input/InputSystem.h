// The input module: turns the frame's queued raw events into the state `Input` reports and the UI routes.
#pragma once

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvents.h"
#include "engine/input/InputInjector.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

union SDL_Event;

/// Runs first in the input phase. Window events (through `FeedSdlEvent`) and scripted events (through the
/// injector) share one queue, so game code and the UI cannot tell them apart.
class InputSystem : public EngineModule {
public:
    InputSystem();
    ~InputSystem() override;

    /// The current engine's input module, added when missing; null without an engine.
    static InputSystem* Get();
    /// The current engine's input module if one exists; never creates.
    static InputSystem* current();

    void Run(EnginePhase phase) override;

    /// Queues a raw event for the next input phase.
    void Queue(const RawInputEvent& event);
    /// Translates a window event (mouse, touch, keys, focus) into raw events. Window coordinates (origin
    /// top-left, window points) become drawable pixels with origin bottom-left, sized by `Screen`.
    void FeedSdlEvent(const SDL_Event& event);

    InputInjector& injector() { return *injector_; }
    /// This frame's finger events in arrival order (moves of one finger in a row are merged).
    const std::vector<PointerEvent>& frameEvents() const { return frameEvents_; }

    // State behind `Input`.
    bool mouseHeld(int button) const;
    bool mouseDown(int button) const;
    bool mouseUp(int button) const;
    Vector2 mousePosition() const { return mousePosition_; }
    int touchCount() const { return static_cast<int>(contacts_.size()); }
    Touch touch(int index) const;
    /// The finger with that id this frame, or null.
    const Touch* FindTouch(int fingerId) const;
    bool keyHeld(KeyCode k) const { return keys_[Index(k)].held; }
    bool keyDown(KeyCode k) const { return keys_[Index(k)].down; }
    bool keyUp(KeyCode k) const { return keys_[Index(k)].up; }
    bool anyDown() const { return anyDown_; }
    bool anyHeld() const;

    /// Pointer ids of the mouse and of injected fingers; window touches use SDL's finger ids, which are
    /// small, so the ranges do not meet.
    static constexpr int64_t kMousePointer = INT64_MIN + 1;
    static constexpr int64_t kInjectedPointerBase = int64_t{1} << 48;

private:
    struct Contact {
        int64_t pointer = 0;
        Touch touch;
        Vector2 framePosition{0, 0};  // position when the frame began, for the delta
        double startTime = 0;
        bool endPending = false;  // began and ended in one frame: shown as Ended next frame
        bool cancelPending = false;
        bool ended = false;  // Ended or Canceled this frame; removed when the next frame begins
    };
    struct KeyState {
        bool held = false, down = false, up = false;
    };
    static constexpr int kButtons = 3;

    static size_t Index(KeyCode k) { return static_cast<size_t>(k); }
    void BeginFrame();
    void Process(const RawInputEvent& e);
    void PointerDown(int64_t pointer, Vector2 pos);
    void PointerMove(int64_t pointer, Vector2 pos);
    void PointerUp(int64_t pointer, Vector2 pos, bool cancel);
    void SetButton(int button, bool down);
    void SetKey(KeyCode key, bool down);
    Contact* Find(int64_t pointer);
    void Emit(PointerEventType type, int fingerId, Vector2 pos);
    Vector2 WindowToPixels(uint32_t windowId, int x, int y) const;

    std::unique_ptr<InputInjector> injector_;
    std::vector<RawInputEvent> queue_;
    std::vector<RawInputEvent> processing_;
    std::vector<PointerEvent> frameEvents_;
    std::vector<Contact> contacts_;
    std::array<bool, kButtons> buttonHeld_{};
    std::array<bool, kButtons> buttonDown_{};
    std::array<bool, kButtons> buttonUp_{};
    std::array<KeyState, static_cast<size_t>(KeyCode::Count)> keys_{};
    Vector2 mousePosition_{0, 0};
    bool anyDown_ = false;
};
