// Polled pointer, touch and key state: one-frame flags, phases, finger ids, and window event translation.
#include "engine/core/Camera.h"
#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "engine/input/InputSystem.h"
#include "tests/support/HeadlessEngine.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

// Feeds input to the InputSystem as scripted gestures, raw events or SDL events, runs frames and
// then reads the polled state. Events wait until the next frame that runs, so each test queues
// first and checks after RunFrames. The fixed 540 by 960 screen is what the expected pixel
// positions are worked out from.
struct InputScene {
    HeadlessEngine game;
    InputSystem* input;
    InputInjector& inject;
    // Members are initialised in the order they are declared: the engine is up before
    // InputSystem::Get is called, and input is set before inject is taken from it.
    InputScene() : input(InputSystem::Get()), inject(input->injector()) {
        Screen::width = 540;
        Screen::height = 960;
    }
    // Calls that leave the pointer out share the same one, so a down and an up belong to one
    // finger.
    void Raw(RawInputEvent::Type type, Vector2 pos, int64_t pointer = 7) {
        RawInputEvent e;
        e.type = type;
        e.position = pos;
        e.pointer = pointer;
        input->Queue(e);
    }
};

}  // namespace

TEST(InputState, TapFlagsTheFirstFingerAsMouseButtonForExactlyOneFrame) {
    InputScene s;
    s.inject.Tap({100, 200});
    s.game.RunFrames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::anyKeyDown());
    EXPECT_EQ(Input::mousePosition(), Vector2(100, 200));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);

    // The tap's release falls in the second frame, so press and release are seen in separate
    // frames. The ended touch is still listed in this one and gone in the next.
    s.game.RunFrames(1);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);

    s.game.RunFrames(1);
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST(InputState, DragReportsMovedWithPerFrameDeltaAndHoldReportsStationary) {
    InputScene s;
    // 0.1 s at 60 frames a second: six moves of 10 px after the press.
    s.inject.Drag({0, 100}, {60, 100}, 0.1f);
    s.inject.Hold({300, 300}, 0.05f, 1);
    // The first frame holds the press and the second the first move, 60 px / 6 = 10 px. The held
    // finger has not moved, so it reports Stationary with no delta.
    s.game.RunFrames(2);
    const Touch* drag = s.input->FindTouch(0);
    ASSERT_NE(drag, nullptr);
    EXPECT_EQ(drag->phase, TouchPhase::Moved);
    EXPECT_NEAR(drag->deltaPosition.x, 10.0f, 1e-3f);
    const Touch* hold = s.input->FindTouch(1);
    ASSERT_NE(hold, nullptr);
    EXPECT_EQ(hold->phase, TouchPhase::Stationary);
    EXPECT_EQ(hold->deltaPosition, Vector2(0, 0));

    // Five more moves bring x from 10 to 60. The release comes in the frame after the last move,
    // the eighth in all.
    s.game.RunFrames(5);
    EXPECT_NEAR(Input::mousePosition().x, 60.0f, 1e-3f);
    s.game.RunFrames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(s.input->FindTouch(0)->position, Vector2(60, 100));
}

TEST(InputState, PressAndReleaseInOneFrameAreBothReported) {
    InputScene s;
    s.Raw(RawInputEvent::Type::PointerDown, {10, 10});
    s.Raw(RawInputEvent::Type::PointerUp, {10, 40});
    s.game.RunFrames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // The held state is the one at the end of the frame, while the down and up flags tell what
    // happened during it.
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), Vector2(10, 40));
    // The touch list never skips a phase: Began now, Ended next frame.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    s.game.RunFrames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // The up flag was already given in the first frame, so it does not come again with the touch's
    // later Ended phase.
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST(InputState, FingerIdsAreTheLowestFreeAndMouseButtonFollowsFingerZero) {
    InputScene s;
    s.inject.PointerDown({10, 10}, 0);
    s.inject.PointerDown({20, 20}, 1);
    s.game.RunFrames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);

    s.inject.PointerUp({10, 10}, 0);
    // The first of the two frames lists the touch as Ended and the second drops it, which makes
    // finger 0 free again.
    s.game.RunFrames(2);
    EXPECT_FALSE(Input::GetMouseButton(0));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);

    s.inject.PointerDown({30, 30}, 2);  // takes finger 0 again
    s.game.RunFrames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector2(30, 30));
    ASSERT_NE(s.input->FindTouch(0), nullptr);
    // FindTouch goes by finger id, not by the pointer number: pointer 2 is now finger 0, and
    // pointer 1 keeps the id it had.
    EXPECT_EQ(s.input->FindTouch(0)->position, Vector2(30, 30));
    EXPECT_EQ(s.input->FindTouch(1)->position, Vector2(20, 20));
}

TEST(InputState, WindowEventsBecomePixelsWithOriginBottomLeft) {
    InputScene s;
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 10;
    e.button.y = 20;
    s.input->FeedSdlEvent(e);
    e.button.which = SDL_TOUCH_MOUSEID;  // SDL's mouse copy of a finger: ignored
    e.button.x = 400;
    s.input->FeedSdlEvent(e);
    s.game.RunFrames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // Window y runs downwards, so it is flipped, and the position is the middle of the pixel: 10 +
    // 0.5 = 10.5 and 960 - 20 - 0.5 = 939.5. An x near 400 would mean the copied event got
    // through.
    EXPECT_EQ(Input::mousePosition(), Vector2(10.5f, 939.5f));
    EXPECT_EQ(Input::touchCount(), 1);  // the left button counts as a touch

    SDL_Event up{};
    up.type = SDL_MOUSEBUTTONUP;
    up.button.button = SDL_BUTTON_LEFT;
    up.button.x = 10;
    up.button.y = 20;
    s.input->FeedSdlEvent(up);
    SDL_Event right{};
    right.type = SDL_MOUSEBUTTONDOWN;
    right.button.button = SDL_BUTTON_RIGHT;
    s.input->FeedSdlEvent(right);
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 3;
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;
    s.input->FeedSdlEvent(finger);
    s.game.RunFrames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // The right button shows only as mouse button 1 and makes no touch; the two listed below are
    // the left button's and the finger's.
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    // The mouse's touch is still listed (Ended) this frame, so the finger gets id 1.
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    // SDL gives finger positions as fractions of the window from the top left: 0.5 * 540 = 270 and
    // (1 - 0.25) * 960 = 720.
    EXPECT_EQ(Input::GetTouch(1).position, Vector2(270, 720));
}

TEST(InputState, KeysIgnoreRepeatsAndFocusLossReleasesEverything) {
    InputScene s;
    SDL_Event k{};
    k.type = SDL_KEYDOWN;
    // Android's back key is read as Escape.
    k.key.keysym.sym = SDLK_AC_BACK;
    s.input->FeedSdlEvent(k);
    k.key.repeat = 1;
    s.input->FeedSdlEvent(k);
    s.inject.PointerDown({50, 50});
    s.game.RunFrames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    // With no new event the down flag drops after its one frame, while the held state stays.
    s.game.RunFrames(1);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_TRUE(Input::GetMouseButton(0));

    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // No key-up or pointer-up is fed after this; the release flags checked below come from the
    // focus loss alone.
    s.input->FeedSdlEvent(focus);
    s.game.RunFrames(1);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    ASSERT_EQ(Input::touchCount(), 1);
    // Canceled, not Ended, so a touch that was cut off can be told from a finger that was lifted.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_FALSE(Input::anyKey());
}

TEST(InputState, GetTouchOutOfRangeLogsAndReturnsADefault) {
    InputScene s;
    s.game.RunFrames(1);
    // Declared before the call, because the test engine fails a test on an undeclared mistake.
    s.game.ExpectMistake("GetTouch(2)");
    const Touch t = Input::GetTouch(2);
    // A default touch has the same finger id as a real first finger, so the id cannot show that
    // the index was out of range; touchCount can.
    EXPECT_EQ(t.fingerId, 0);
    EXPECT_TRUE(s.game.log().Contains(LogLevel::Error, "GetTouch(2)"));
}
