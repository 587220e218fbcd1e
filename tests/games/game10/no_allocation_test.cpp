// The plank game mid-play allocates nothing: the walk, the drift, taps with their hint pulses, the needle
// and the buzzes near the edges run on what the level made when it loaded.
#include "engine/core/Camera.h"
#include "engine/core/Transform.h"
#include "engine/input/InputInjector.h"
#include "tests/games/common/MidPlayFrames.h"
#include "tests/games/game10/Game10Fixture.h"

#include <gtest/gtest.h>

TEST(BalanceFrames, BalancingOnThePlankAllocatesNothing) {
    if (!AllocationCount::Counting()) GTEST_SKIP() << "allocations are not counted under AddressSanitizer";
    Game10Fixture f;
    f.LoadLevel();
    f.StartPlay();
    // A gentle drift, so that taps on either side in turn keep the walker up.
    f.player()->_speedChangeDirRandom = 0.02f;
    // The taps are queued before the measured frames: the injector's own queue grows as it is filled,
    // which a finger on the glass never does.
    InputInjector& input = InputInjector::Get();
    auto queueTaps = [&](int count) {
        for (int i = 0; i < count; ++i) {
            input.Tap({(i % 2 ? 0.8f : 0.2f) * static_cast<float>(Screen::width), 100}, 5);
            input.Wait(0.4f, 5);
        }
    };
    queueTaps(8);
    f.game.RunFor(4);
    queueTaps(20);
    const float before = f.player()->transform()->position().z;
    const AllocationCount::During frames = MidPlayFrames::Measure(f.game, 480);
    EXPECT_GT(f.player()->transform()->position().z, before + 5) << "the walker walked on";
    EXPECT_TRUE(f.player()->_isActive);
    EXPECT_EQ(frames.heap, 0u);
    EXPECT_EQ(frames.physics, 0u);
}
