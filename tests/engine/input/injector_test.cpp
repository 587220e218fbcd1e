// Scripted input: steps spread over frames, per-pointer queues, waits, keys, and cancelling.
#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "engine/input/InputSystem.h"
#include "tests/support/HeadlessEngine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using ::testing::ElementsAre;

namespace {

/// What finger 0 and finger 1 did in each frame, as "d", "u", "m" letters ("-" for nothing).
std::vector<std::string> Record(HeadlessEngine& game, int frames) {
    std::vector<std::string> out;
    InputSystem* in = InputSystem::Get();
    for (int i = 0; i < frames; ++i) {
        game.RunFrames(1);
        std::string f;
        // The letter is picked by the numeric value of the event type, so this string must stay in
        // the order of that enum.
        for (const PointerEvent& e : in->frameEvents())
            f += std::to_string(e.fingerId) + "dmuc"[static_cast<int>(e.type)];
        out.push_back(f.empty() ? "-" : f);
    }
    return out;
}

}  // namespace

TEST(InputInjector, StepsOfOnePointerQueueAndPointersRunSideBySide) {
    HeadlessEngine game;
    InputInjector& in = InputInjector::Get();
    in.Tap({10, 10});
    in.Tap({20, 20});
    in.Drag({100, 100}, {100, 200}, 0.0f, 1);
    EXPECT_FALSE(in.idle());
    // Finger 0 plays its two taps one after the other (frames 1-2 and 3-4). Finger 1 starts in
    // frame 1 as well, and its zero-second drag still gets one move frame between press and
    // release.
    EXPECT_THAT(Record(game, 5), ElementsAre("0d1d", "0u1m", "0d1u", "0u", "-"));
    EXPECT_TRUE(in.idle());
}

TEST(InputInjector, HoldLastsItsSecondsAndWaitAddsNoFrameOfItsOwn) {
    HeadlessEngine game;
    InputInjector& in = InputInjector::Get();
    in.Hold({50, 50}, 0.5f);
    int frames = 0;
    // The count includes the frame that reports the release. The cap of 100 ends the loop if no
    // release ever comes, and the check below then fails.
    do {
        game.RunFrames(1);
        ++frames;
    } while (!Input::GetMouseButtonUp(0) && frames < 100);
    // Down in frame 1, up 30 frames (0.5 s) later.
    EXPECT_EQ(frames, 31);
}

TEST(InputInjector, KeysAndCancel) {
    HeadlessEngine game;
    InputInjector& in = InputInjector::Get();
    in.PressKey(KeyCode::Space);
    game.RunFrames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    game.RunFrames(1);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));

    in.PointerDown({5, 5});
    // Queues behind the press above on the same pointer. A one-second drag needs about 60 frames,
    // so after three frames the finger is still down and steps are still waiting when Cancel is
    // called.
    in.Drag({5, 5}, {300, 5}, 1.0f);
    game.RunFrames(3);
    EXPECT_TRUE(Input::GetMouseButton(0));
    in.Cancel();
    game.RunFrames(1);
    // Cancelling a held pointer still produces a release, seen in the next frame, so game code is
    // not left with a stuck button.
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(in.IsHeld(0));
    // Gives any drag step that survived the cancel time to show up as a new touch.
    game.RunFrames(5);
    EXPECT_TRUE(in.idle());
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST(InputInjector, PressButtonWithoutUiFailsWithAReason) {
    HeadlessEngine game;
    EXPECT_FALSE(InputInjector::Get().PressButton("Play"));
    EXPECT_TRUE(game.log().Contains(LogLevel::Warning, "PressButton('Play'): no UI is loaded"));
}
