// The climbing game mid-play allocates nothing: swipes and leaps, stabs with their camera jolt, the
// marker's look at the wall, the labels and the clock run on what the level made when it loaded.
#include "engine/core/Camera.h"
#include "engine/input/InputInjector.h"
#include "engine/storage/PlayerPrefs.h"
#include "tests/games/common/MidPlayFrames.h"
#include "tests/games/game11/Game11Fixture.h"

#include <gtest/gtest.h>

TEST(ClimbFrames, ClimbingTheTallestWallAllocatesNothing) {
    if (!AllocationCount::Counting()) GTEST_SKIP() << "allocations are not counted under AddressSanitizer";
    Game11Fixture f;
    // The tallest entry, wall all the way up: every stab at the top of a leap holds.
    PlayerPrefs::SetInt(Game11::Game11Control::kLevelKey, 2);
    Game11::Game11Def::Current().maps.at(2).stone.clear();
    f.LoadLevel();
    f.StartPlay();
    // Leaps and stabs at the top of each, queued before the measured frames: the injector's own queue grows
    // as it is filled, which a finger on the glass never does.
    InputInjector& input = InputInjector::Get();
    const Vector2 from{0.5f * static_cast<float>(Screen::width), 0.6f * static_cast<float>(Screen::height)};
    auto queueLeaps = [&](int count) {
        for (int i = 0; i < count; ++i) {
            input.Swipe(from, {0, -0.32f * static_cast<float>(Screen::height)}, 0.2f, 5);
            input.Wait(0.5f, 5);
            input.Tap(from, 5);
            input.Wait(0.3f, 5);
        }
    };
    queueLeaps(2);
    f.game.RunFor(2.5);
    queueLeaps(3);
    const float before = f.height();
    const AllocationCount::During frames = MidPlayFrames::Measure(f.game, 180);
    EXPECT_GT(f.height(), before + 2) << "no climbing in the measured frames";
    EXPECT_TRUE(f.player()->_isActive);
    EXPECT_EQ(frames.heap, 0u);
    EXPECT_EQ(frames.physics, 0u);
}
