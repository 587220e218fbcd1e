// Key and knife mid-play allocates nothing: hunters chasing on the mesh, survivors roaming, the held
// stick, the timer's seconds, and the stabs.
#include "engine/input/InputInjector.h"
#include "engine/ui/Joystick.h"
#include "tests/games/common/MidPlayFrames.h"
#include "tests/games/game19/Game19Fixture.h"

#include <gtest/gtest.h>

TEST(KeyAndKnifeFrames, ChasingRoamingAndTheTimerAllocateNothingInEitherRole) {
    if (!AllocationCount::Counting()) GTEST_SKIP() << "allocations are not counted under AddressSanitizer";
    for (bool survivor : {true, false}) {
        SCOPED_TRACE(survivor ? "survivor" : "hunter");
        Game19Fixture f;
        f.LoadLevel();
        f.StartPlay(survivor);
        Joystick* stick = FindObjectOfType<Joystick>();
        ASSERT_NE(stick, nullptr);
        // Up the corridor from the start: the player runs, then presses on against the far wall.
        InputInjector::Get().HoldJoystick(*stick, {0, 1});
        f.game.RunFor(4);
        const AllocationCount::During frames = MidPlayFrames::Measure(f.game, 180);
        EXPECT_EQ(frames.heap, 0u);
        EXPECT_EQ(frames.physics, 0u);
    }
}
