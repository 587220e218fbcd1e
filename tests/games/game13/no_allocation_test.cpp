// The crowd runner allocates nothing once its level has loaded: running, recruiting, hazards, jumps,
// the guards' fights and the final clash all work on what the level made when it loaded.
#include "engine/audio/AudioClipLibrary.h"
#include "tests/games/common/MidPlayFrames.h"
#include "tests/games/game13/Game13Fixture.h"

#include <gtest/gtest.h>

TEST(RunawayFrames, RunningAndTheClashAllocateNothing) {
    Game13Fixture f({.seed = 7, .autopilot = AutopilotMode::Good, .shippedRoad = true});
    f.LoadLevel();
    // The app makes every sound while its first screen shows; a test starts on the level.
    AudioClipLibrary::Preload();
    f.game.RunUntil([&] { return f.player() && f.player()->IsActive; }, 20, "the run");
    // The first fall has made the shared textures of the blood burst; the frames are counted after it.
    f.game.RunUntil(
        [&] {
            for (const Game13::Member* m : f.manager()->AllMembersInScene())
                if (m->dead()) return true;
            return f.startMember()->dead();
        },
        30, "the first member to fall");
    f.game.RunFor(0.5);
    const int before = f.crowd();
    const AllocationCount::During running = MidPlayFrames::Measure(f.game, 600);
    EXPECT_NE(f.crowd(), before) << "the crowd changed in the measured frames";
    EXPECT_EQ(running.heap, 0u);
    EXPECT_EQ(running.physics, 0u);

    f.game.RunUntil([&] { return f.road()->clashing(); }, 40, "the clash");
    const int defenders = f.defenders();
    const AllocationCount::During clash = MidPlayFrames::Measure(f.game, 120);
    EXPECT_LT(f.defenders(), defenders) << "pairs fell in the measured frames";
    EXPECT_EQ(clash.heap, 0u);
    EXPECT_EQ(clash.physics, 0u);
}
